#include "platform/audio/AudioTweens.h"

#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTween.h"

namespace engine {

Tween fadeVolume(AudioSource& source, float to, float duration) {
    // The closures hold the source itself: the tween only runs while it lives.
    return addValueTween<float>(
        TweenManager::forObject(source.object()), TweenTarget::of(source),
        [&source] { return source.volume(); }, [&source](const float& v) { source.setVolume(v); }, to,
        duration);
}

} // namespace engine
