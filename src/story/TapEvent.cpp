#include "story/TapEvent.h"

#include "platform/ui/Button.h"

namespace gemsort {

engine::Event<>& tapEventOf(engine::Button& button) {
    return button.onClick;
}

} // namespace gemsort
