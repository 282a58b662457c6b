#pragma once

#include "platform/tween/Tween.h"
#include "platform/tween/TweenTarget.h"

#include <functional>
#include <string>

namespace engine {

class World;

// Reveals `to` over the text the getter reads when the tween starts, one
// character at a time (see TextReveal); the setter hears only the steps
// that change the text. Rich-text aware or not. Run by `world`.
Tween tweenText(World& world, TweenTarget target, std::function<std::string()> get,
                std::function<void(const std::string&)> set, std::string to, float duration, bool richText);

} // namespace engine
