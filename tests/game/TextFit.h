#pragma once

#include "platform/core/Object.h"
#include "platform/sdl/EngineComponents.h"
#include "platform/sdl/text/TextBlockFor.h"
#include "platform/sdl/text/TextRenderer.h"
#include "platform/services/Services.h"
#include "platform/text/LineBreaker.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// Laying the game's shown texts out as the renderer does, to say which of
// them do not fit their boxes; shared by the checks of the shipped scenes
// and of the texts the game sets while it plays.
namespace textfit {

// The screens every text must fit on: the reference phone and a small
// laptop window, each with the canvas scaler doing what it does in the game.
struct ScreenSize {
    int width;
    int height;
};
constexpr ScreenSize kScreens[] = {{2340, 1080}, {1280, 720}};

// The smallest text size the game draws, in reference units.
constexpr float kSmallestSize = 28;

// Texts read at a glance while play goes on, whose last line must not hold
// a word alone.
inline const std::set<std::string> kWholeLastLines{"Canvas/FeedbackBanner/Message"};

// The object's path from its root, as play scripts name objects.
inline std::string pathOf(const engine::Object& object) {
    std::string path = object.name();
    for (const engine::Object* up = object.parent(); up; up = up->parent()) {
        path = up->name() + "/" + path;
    }
    return path;
}

inline std::string pixels(float value) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(1) << value << " px";
    return out.str();
}

// The runs of a block cut to the bytes [from, to) of their joined text.
inline std::vector<engine::TextRun> runsBetween(const std::vector<engine::TextRun>& runs, std::size_t from,
                                                std::size_t to) {
    std::vector<engine::TextRun> cut;
    std::size_t at = 0;
    for (const auto& run : runs) {
        const std::size_t begin = std::max(from, at);
        const std::size_t end = std::min(to, at + run.text.size());
        if (begin < end) {
            cut.push_back({run.text.substr(begin - at, end - begin), run.style});
        }
        at += run.text.size();
    }
    return cut;
}

// One shown text to check: where it is and what it shows.
struct Label {
    std::string scene;
    std::string path;
    std::string id;
    std::string language;
    ScreenSize screen;
};

inline std::string describe(const Label& label, const std::string& shown) {
    std::ostringstream out;
    out << label.scene << ": " << label.path << " (text " << label.id << ", \"" << shown << "\") in "
        << label.language << " at " << label.screen.width << "x" << label.screen.height << ": ";
    return out.str();
}

// Lays shown texts out exactly as the renderer does and says what does not
// fit. Layouts are kept by content, so a text met again (the same button in
// several places, a language's texts on both screens) costs a lookup.
class FitChecker {
public:
    explicit FitChecker(engine::Services& services)
        : fonts_(engine::engineFonts(services)), renderer_(fonts_, services.log) {}

    // Every way the text fails its box, one line each.
    std::vector<std::string> problems(const Label& label, const engine::Text& text, float scale) {
        std::vector<std::string> found;
        const auto corners = text.object().worldCorners();
        const float width = std::abs(corners[2].x - corners[0].x) * scale;
        const float height = std::abs(corners[2].y - corners[0].y) * scale;
        const std::string where = describe(label, text.text);
        if (text.fontSize < kSmallestSize) {
            std::ostringstream size;
            size << where << "its size " << text.fontSize << " is below " << kSmallestSize
                 << " reference units";
            found.push_back(size.str());
        }
        const engine::TextBlock block = engine::textBlockFor(text, width, height, scale, *fonts_);
        const auto layout = renderer_.layout(block);
        if (!layout) {
            found.push_back(where + "its font " + block.font + " is not in the font table");
            return found;
        }
        if (layout->width > block.width) {
            found.push_back(where + "a line is " + pixels(layout->width) + " wide in a box " +
                            pixels(block.width) + " wide: " + pixels(layout->width - block.width) +
                            " too wide");
        }
        if (layout->height > block.height) {
            const std::size_t lines = layout->lines.size();
            found.push_back(where + std::to_string(lines) + (lines == 1 ? " line is " : " lines are ") +
                            pixels(layout->height) + " high in a box " + pixels(block.height) +
                            " high: " + pixels(layout->height - block.height) + " too high");
        }
        for (const auto& broken : brokenWords(block, *layout)) {
            found.push_back(where + broken);
        }
        if (kWholeLastLines.count(label.path) && endsOnALoneWord(block, *layout)) {
            found.push_back(where + "its last line holds a word alone");
        }
        return found;
    }

private:
    // Whether the last of several lines holds one word alone: it has no
    // space, no-break space or word joiner, and no line could start inside it.
    bool endsOnALoneWord(const engine::TextBlock& block, const engine::TextLayout& layout) const {
        if (layout.lines.size() < 2) {
            return false;
        }
        const std::string& text = layout.placed.text;
        const std::size_t begin = layout.lines.back().begin;
        std::size_t end = std::min(layout.lines.back().end, text.size());
        while (end > begin && text[end - 1] == ' ') {
            --end;
        }
        const std::string last = text.substr(begin, end - begin);
        for (const char* joined : {" ", "\xC2\xA0", "\xE2\x81\xA0"}) {
            if (last.find(joined) != std::string::npos) {
                return false;
            }
        }
        const auto font = fonts_->find(block.font);
        const auto starts = engine::breakOpportunities(text, begin, end, font ? font->language : "");
        return std::none_of(starts.begin(), starts.end(),
                            [&](std::size_t at) { return at > begin && at < end; });
    }

    // Lines that start inside a word, as the lines of a word wider than its
    // box must: each names the word and how much wider than the box it is,
    // or says that it would have fitted on a line of its own.
    std::vector<std::string> brokenWords(const engine::TextBlock& block, const engine::TextLayout& layout) {
        std::vector<std::string> found;
        const std::string& text = layout.placed.text;
        const auto font = fonts_->find(block.font);
        std::string joined;
        for (const auto& run : block.runs) {
            joined += run.text;
        }
        if (joined != text) {
            found.push_back("its text changes when laid out (a carriage return or malformed UTF-8)");
            return found;
        }
        for (std::size_t i = 1; i < layout.lines.size(); ++i) {
            const std::size_t at = layout.lines[i].begin;
            const std::size_t begin = at == 0 ? 0 : text.rfind('\n', at - 1) + 1;
            if (at == begin) {
                continue;
            }
            const std::size_t end = std::min(text.find('\n', at), text.size());
            const auto starts = engine::breakOpportunities(text, begin, end, font->language);
            if (std::binary_search(starts.begin(), starts.end(), at)) {
                continue;
            }
            const auto next = std::upper_bound(starts.begin(), starts.end(), at);
            const std::size_t wordEnd = next == starts.end() ? end : *next;
            const auto previous = std::lower_bound(starts.begin(), starts.end(), at);
            const std::size_t wordBegin = previous == starts.begin() ? begin : *std::prev(previous);
            engine::TextBlock alone = block;
            alone.runs = runsBetween(block.runs, wordBegin, wordEnd);
            alone.wrap = false;
            const auto word = renderer_.layout(alone);
            const std::string shown = text.substr(wordBegin, wordEnd - wordBegin);
            if (word->width > block.width) {
                found.push_back("the word \"" + shown + "\" is " + pixels(word->width) + " wide in a box " +
                                pixels(block.width) + " wide: " + pixels(word->width - block.width) +
                                " too wide, so it is broken");
            } else {
                found.push_back("the word \"" + shown + "\" is broken although it fits a line alone (" +
                                pixels(word->width) + " in " + pixels(block.width) + ")");
            }
        }
        return found;
    }

    std::shared_ptr<const engine::FontTable> fonts_;
    engine::TextRenderer renderer_;
};

} // namespace textfit
