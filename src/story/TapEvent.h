#pragma once

#include "platform/core/Event.h"

namespace engine {
class Button;
} // namespace engine

namespace gemsort {

// The event a cutscene control raises when tapped: its tap feedback's
// onInteraction, which comes once the press has been shown. Null for a
// control without tap feedback.
engine::Event<>* tapEventOf(engine::Button& button);

} // namespace gemsort
