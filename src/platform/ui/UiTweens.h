#pragma once

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

#include <string>

namespace engine {

class Graphic;
class Image;
class ScreenGroup;
class Services;
class Text;

// Tweens of the interface's properties. Each belongs to the component it
// animates: it stops when the component goes and answers completeTweens /
// killTweens on it.

// The colour's alpha of an image or a text.
Tween fade(Graphic& graphic, float to, float duration);
// A screen group's alpha; its flags are left alone.
Tween fade(ScreenGroup& group, float to, float duration);
Tween tint(Graphic& graphic, Color to, float duration);
Tween fillTo(Image& image, float to, float duration);
// A named number of the material the graphic draws with, shared or its own
// instance, whichever it holds; nothing without a material.
Tween materialFloatTo(Graphic& graphic, std::string property, float to, float duration);
// Reveals `to` character by character over the text's current content,
// treating tags as markup when `richText`.
Tween revealText(Text& text, std::string to, float duration, bool richText);

// Gives the scene-configured tweens of `services` the properties "alpha" (of
// the object's screen group, else its graphic), "color" and "fillAmount".
void registerUiTweenProperties(Services& services);

} // namespace engine
