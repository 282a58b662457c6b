#pragma once

#include "platform/sdl/text/FontTable.h"
#include "platform/sdl/text/TextBlock.h"
#include "platform/sdl/text/TextLayout.h"

#include <memory>
#include <string>
#include <string_view>

// The game's font table, read once from the source tree's assets.
std::shared_ptr<const engine::FontTable> gameFonts();

// A block of one run in `font`, in a box wide and tall enough for one line.
engine::TextBlock oneRun(std::string font, std::string text, float sizePx = 28);

// The glyph drawing the character at byte `cluster`, or nullptr.
const engine::LaidGlyph* glyphAt(const engine::TextLayout& layout, std::size_t cluster);
// The family name of the face that drew `glyph` ("Noto Sans Hebrew").
std::string familyOf(const engine::TextLayout& layout, const engine::LaidGlyph& glyph);
std::size_t codePointCount(std::string_view text);
// The text a line shows.
std::string_view lineText(const engine::TextLayout& layout, const engine::TextLine& line);
