/*
 * Waits on a copied tween handle until it turns inactive.
 */
#include "platform/tween/TweenWait.h"

namespace engine {

WaitAwaiter waitForTween(const Tween& tween) {
    return until([tween] { return !tween.isActive(); });
}

} // namespace engine
