#pragma once

#include "platform/core/Event.h"

namespace engine {
class Button;
} // namespace engine

namespace gemsort {

// The event a cutscene control raises when tapped, after its tap feedback.
engine::Event<>& tapEventOf(engine::Button& button);

} // namespace gemsort
