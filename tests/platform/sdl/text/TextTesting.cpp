/*
 * Supplies the text tests with the game's font table, a ready-made one-run block and lookups into
 * a finished layout. `gameFonts` feeds the renderer, `oneRun` builds its input, and the remaining
 * helpers read its output.
 */
#include "TextTesting.h"

#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

std::shared_ptr<const engine::FontTable> gameFonts() {
    // The lambda runs on the first call only, so a problem with the font file is reported once, in
    // whichever test asks first.
    static const auto table = [] {
        std::vector<std::string> problems;
        auto read = engine::FontTable::readFile(GEMSORT_SOURCE_ASSETS "/Data/Fonts.json",
                                                GEMSORT_SOURCE_ASSETS, problems);
        if (!read) {
            ADD_FAILURE() << read.error();
        }
        for (const auto& line : problems) {
            ADD_FAILURE() << line;
        }
        // A failed read yields an empty table, so callers get a non-null pointer either way.
        return std::make_shared<const engine::FontTable>(read ? std::move(read).value()
                                                              : engine::FontTable{});
    }();
    return table;
}

engine::TextBlock oneRun(std::string font, std::string text, float sizePx) {
    engine::TextBlock block;
    engine::TextRun run;
    run.text = std::move(text);
    run.style.size = sizePx;
    block.runs.push_back(std::move(run));
    block.font = std::move(font);
    block.width = 4000;
    block.height = 200;
    return block;
}

const engine::LaidGlyph* glyphAt(const engine::TextLayout& layout, std::size_t cluster) {
    for (const auto& glyph : layout.glyphs) {
        // Returns the first match in glyph order; a character may have several glyphs or, once
        // joined to another, none.
        if (glyph.cluster == cluster) {
            return &glyph;
        }
    }
    return nullptr;
}

std::string familyOf(const engine::TextLayout& layout, const engine::LaidGlyph& glyph) {
    return layout.placed.segments[glyph.segment].face->get()->family_name;
}

std::size_t codePointCount(std::string_view text) {
    std::size_t count = 0;
    // `nextCodePoint` moves `at` on, so each pass counts one code point.
    for (std::size_t at = 0; at < text.size(); ++count) {
        engine::nextCodePoint(text, at);
    }
    return count;
}

std::string_view lineText(const engine::TextLayout& layout, const engine::TextLine& line) {
    return std::string_view(layout.placed.text).substr(line.begin, line.end - line.begin);
}
