#include "platform/text/LineBreaker.h"

#include "platform/text/CharClass.h"
#include "platform/text/Utf8.h"

#include <linebreak.h>

namespace engine {
namespace {

// libunibreak's index of its tables, built once before the first paragraph
// is broken; without it every lookup searches the whole table.
void prepareBreakTables() {
    static const bool ready = [] {
        init_linebreak();
        return true;
    }();
    static_cast<void>(ready);
}

// The first byte of the character that ends at `at`.
std::size_t previousStart(std::string_view text, std::size_t begin, std::size_t at) {
    std::size_t last = at - 1;
    while (last > begin && (static_cast<unsigned char>(text[last]) & 0xC0) == 0x80) {
        --last;
    }
    return last;
}

char32_t characterBefore(std::string_view text, std::size_t begin, std::size_t at) {
    std::size_t start = previousStart(text, begin, at);
    return nextCodePoint(text, start);
}

// `end` moved back over the spaces before it.
std::size_t withoutTrailingSpaces(std::string_view text, std::size_t begin, std::size_t end) {
    while (end > begin) {
        const std::size_t last = previousStart(text, begin, end);
        std::size_t at = last;
        if (!isBreakSpace(nextCodePoint(text, at))) {
            break;
        }
        end = last;
    }
    return end;
}

// `at` moved past the spaces after it.
std::size_t withoutLeadingSpaces(std::string_view text, std::size_t at, std::size_t end) {
    while (at < end) {
        std::size_t next = at;
        if (!isBreakSpace(nextCodePoint(text, next))) {
            break;
        }
        at = next;
    }
    return at;
}

// Whether a grapheme cluster starts at `at`, so that a word too wide for
// its line may be cut there without a half-drawn letter on either side.
bool startsGrapheme(std::string_view text, std::size_t begin, std::size_t at,
                    const ParagraphMeasure& measure) {
    if (!measure.clusterStarts(at)) {
        return false;
    }
    std::size_t next = at;
    return !joinsPrevious(nextCodePoint(text, next)) && !linksNext(characterBefore(text, begin, at));
}

// Where a word too wide for any line is cut: after as many whole grapheme
// clusters as fit, and after at least one.
std::size_t forcedBreak(std::string_view text, std::size_t begin, std::size_t end,
                        const ParagraphMeasure& measure, float maxWidth) {
    std::size_t cut = 0;
    for (std::size_t at = begin + 1; at < end; ++at) {
        if (!startsGrapheme(text, begin, at, measure)) {
            continue;
        }
        if (cut != 0 && measure.width(begin, at) > maxWidth) {
            break;
        }
        cut = at;
        if (measure.width(begin, at) > maxWidth) {
            break;
        }
    }
    return cut != 0 ? cut : end;
}

} // namespace

std::vector<std::size_t> breakOpportunities(std::string_view text, std::size_t begin, std::size_t end,
                                            const std::string& language) {
    std::vector<std::size_t> found;
    if (end <= begin) {
        return found;
    }
    prepareBreakTables();
    // After the character ending at byte i: LINEBREAK_ALLOWBREAK where a
    // line may end, LINEBREAK_MUSTBREAK at the end of the text.
    std::vector<char> after(end - begin);
    set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(text.data() + begin), end - begin,
                        language.empty() ? nullptr : language.c_str(), after.data());
    std::size_t at = begin;
    char32_t before = nextCodePoint(text, at);
    while (at < end) {
        const std::size_t here = at;
        const char32_t c = nextCodePoint(text, at);
        const char status = after[here - 1 - begin];
        const bool allowed = status == LINEBREAK_ALLOWBREAK || status == LINEBREAK_MUSTBREAK;
        if (allowed && !isConditionalJapaneseStarter(c) && !(isHangul(before) && isHangul(c))) {
            found.push_back(here);
        }
        before = c;
    }
    return found;
}

ParagraphMeasure::ParagraphMeasure(const std::vector<ClusterAdvance>& glyphs, std::size_t begin,
                                   std::size_t end)
    : begin_(begin), before_(end - begin + 1, 0.0f), starts_(end - begin + 1, false) {
    std::vector<float> at(end - begin, 0.0f);
    for (const auto& glyph : glyphs) {
        at[glyph.cluster - begin] += glyph.advance;
        starts_[glyph.cluster - begin] = true;
    }
    for (std::size_t i = 0; i < at.size(); ++i) {
        before_[i + 1] = before_[i] + at[i];
    }
    starts_[end - begin] = true;
}

float ParagraphMeasure::width(std::size_t from, std::size_t to) const {
    return before_[to - begin_] - before_[from - begin_];
}

bool ParagraphMeasure::clusterStarts(std::size_t at) const {
    return starts_[at - begin_];
}

std::vector<LineRange> breakLines(std::string_view text, std::size_t begin, std::size_t end,
                                  const ParagraphMeasure& measure, float maxWidth, bool wrap,
                                  const std::string& language) {
    std::vector<LineRange> lines;
    if (!wrap || begin == end) {
        lines.push_back({begin, withoutTrailingSpaces(text, begin, end)});
        return lines;
    }
    // An opportunity inside a shaped cluster (a ligature across it) is none.
    auto candidates = breakOpportunities(text, begin, end, language);
    std::erase_if(candidates, [&](std::size_t at) { return !measure.clusterStarts(at); });
    candidates.push_back(end);
    std::size_t start = begin;
    std::size_t fitted = 0;
    for (std::size_t i = 0; i < candidates.size();) {
        const std::size_t candidate = candidates[i];
        const std::size_t lineEnd = withoutTrailingSpaces(text, start, candidate);
        if (measure.width(start, lineEnd) <= maxWidth) {
            fitted = candidate;
            ++i;
            continue;
        }
        const std::size_t next = fitted != 0 ? fitted : forcedBreak(text, start, lineEnd, measure, maxWidth);
        lines.push_back({start, withoutTrailingSpaces(text, start, next)});
        start = withoutLeadingSpaces(text, next, end);
        fitted = 0;
    }
    if (start < end) {
        lines.push_back({start, withoutTrailingSpaces(text, start, end)});
    }
    return lines;
}

} // namespace engine
