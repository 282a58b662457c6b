/*
 * Looks up a button's TapFeedback and returns a pointer into it, valid only while that component
 * lives.
 */
#include "story/TapEvent.h"

#include "audio/TapFeedback.h"
#include "platform/ui/Button.h"

namespace gemsort {

engine::Event<>* tapEventOf(engine::Button& button) {
    auto* feedback = button.getComponent<TapFeedback>();
    return feedback ? &feedback->onInteraction : nullptr;
}

} // namespace gemsort
