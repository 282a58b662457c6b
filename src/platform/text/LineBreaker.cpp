#include "platform/text/LineBreaker.h"

#include "platform/text/CharClass.h"
#include "platform/text/Utf8.h"

namespace engine {
namespace {

// Lines may start at these offsets.
std::vector<std::size_t> breakOpportunities(std::string_view text, std::size_t begin, std::size_t end,
                                            const ParagraphMeasure& measure) {
    std::vector<std::size_t> found;
    std::size_t at = begin;
    char32_t before = nextCodePoint(text, at);
    while (at < end) {
        const std::size_t here = at;
        const char32_t c = nextCodePoint(text, at);
        const bool afterSpace = isBreakSpace(before) && !isBreakSpace(c);
        const bool betweenIdeographs = (breaksAnywhere(before) || breaksAnywhere(c)) &&
                                       !isBreakSpace(before) && !isBreakSpace(c) && !mayNotEndLine(before) &&
                                       !joinsPrevious(c) && measure.clusterStarts(here);
        if ((afterSpace || betweenIdeographs) && !mayNotStartLine(c)) {
            found.push_back(here);
        }
        before = c;
    }
    return found;
}

// `end` moved back over the spaces before it.
std::size_t withoutTrailingSpaces(std::string_view text, std::size_t begin, std::size_t end) {
    while (end > begin) {
        std::size_t last = end - 1;
        while (last > begin && (static_cast<unsigned char>(text[last]) & 0xC0) == 0x80) {
            --last;
        }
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

// Where a stretch too wide for any line is cut: after as many whole clusters
// as fit, and after at least one.
std::size_t forcedBreak(std::size_t begin, std::size_t end, const ParagraphMeasure& measure, float maxWidth) {
    std::size_t cut = 0;
    for (std::size_t at = begin + 1; at < end; ++at) {
        if (!measure.clusterStarts(at)) {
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
                                  const ParagraphMeasure& measure, float maxWidth, bool wrap) {
    std::vector<LineRange> lines;
    if (!wrap || begin == end) {
        lines.push_back({begin, withoutTrailingSpaces(text, begin, end)});
        return lines;
    }
    auto candidates = breakOpportunities(text, begin, end, measure);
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
        const std::size_t next = fitted != 0 ? fitted : forcedBreak(start, lineEnd, measure, maxWidth);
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
