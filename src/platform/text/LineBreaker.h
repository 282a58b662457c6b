#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One glyph of a shaped paragraph as line breaking sees it: the byte of the
// first character it draws and how far it moves the pen. The shaper's own
// glyphs carry more; breaking needs only these two.
struct ClusterAdvance {
    std::size_t cluster = 0;
    float advance = 0;
};

// The advances of a shaped paragraph by the text they draw, so that any
// stretch of it can be measured without shaping it again.
class ParagraphMeasure {
public:
    // `glyphs` draw bytes [begin, end), in any order.
    ParagraphMeasure(const std::vector<ClusterAdvance>& glyphs, std::size_t begin, std::size_t end);

    // The advance of the glyphs drawing bytes [from, to).
    float width(std::size_t from, std::size_t to) const;
    // Whether a shaped cluster (a character, a conjunct, a ligature) starts
    // at `at`; lines never break inside one.
    bool clusterStarts(std::size_t at) const;

private:
    std::size_t begin_;
    std::vector<float> before_;
    std::vector<bool> starts_;
};

// Bytes of one line, without the spaces it broke after.
struct LineRange {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Where lines of the paragraph [begin, end) may start, in ascending order
// and after `begin`: the Unicode line breaking rules (libunibreak) for the
// BCP 47 `language` ("ja", "zh-Hans", or empty), read strictly for Japanese
// (no line starts with a small kana) and with Korean words kept whole.
std::vector<std::size_t> breakOpportunities(std::string_view text, std::size_t begin, std::size_t end,
                                            const std::string& language);

// Breaks the paragraph [begin, end) into lines no wider than `maxWidth`, each
// taking as much as fits, at the opportunities above. A word wider than the
// line alone is broken between its grapheme clusters: never inside a shaped
// cluster, never before a mark, never across a virama or joiner. Without
// `wrap` the paragraph is one line.
std::vector<LineRange> breakLines(std::string_view text, std::size_t begin, std::size_t end,
                                  const ParagraphMeasure& measure, float maxWidth, bool wrap,
                                  const std::string& language);

} // namespace engine
