#include "platform/sdl/text/Shaper.h"

#include <algorithm>
#include <memory>

#include <raqm.h>

namespace engine {
namespace {

using Layout = std::unique_ptr<raqm_t, decltype(&raqm_destroy)>;

float pixels(int fixed) {
    return static_cast<float>(fixed) / 64.0f;
}

// The segment holding byte `at`; segments are in text order and cover it.
std::size_t segmentAt(const std::vector<FaceSegment>& segments, std::size_t at) {
    const auto after =
        std::upper_bound(segments.begin(), segments.end(), at,
                         [](std::size_t offset, const FaceSegment& s) { return offset < s.begin; });
    return static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, after - segments.begin() - 1));
}

} // namespace

Result<ShapedLine> shapeLine(const PlacedText& placed, std::size_t begin, std::size_t end, bool rightToLeft,
                             const std::string& language) {
    ShapedLine line;
    if (begin >= end) {
        return line;
    }
    Layout layout(raqm_create(), &raqm_destroy);
    const std::size_t length = end - begin;
    bool ready =
        layout && raqm_set_text_utf8(layout.get(), placed.text.data() + begin, length) &&
        raqm_set_par_direction(layout.get(), rightToLeft ? RAQM_DIRECTION_RTL : RAQM_DIRECTION_LTR) &&
        (language.empty() || raqm_set_language(layout.get(), language.c_str(), 0, length));
    for (std::size_t s = segmentAt(placed.segments, begin); ready && s < placed.segments.size(); ++s) {
        const FaceSegment& segment = placed.segments[s];
        if (segment.begin >= end) {
            break;
        }
        const std::size_t from = std::max(segment.begin, begin);
        const std::size_t to = std::min(segment.end, end);
        segment.face->applySize();
        ready = raqm_set_freetype_face_range(layout.get(), segment.face->get(), from - begin, to - from);
    }
    ready =
        ready && raqm_set_freetype_load_flags(layout.get(), FT_LOAD_NO_HINTING) && raqm_layout(layout.get());
    if (!ready) {
        return fail("text: the shaper failed on a line of " + std::to_string(length) + " bytes");
    }
    std::size_t count = 0;
    const raqm_glyph_t* glyphs = raqm_get_glyphs(layout.get(), &count);
    line.glyphs.reserve(count);
    float pen = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const raqm_glyph_t& g = glyphs[i];
        const std::size_t cluster = begin + g.cluster;
        line.glyphs.push_back({g.index, pen + pixels(g.x_offset), pixels(g.y_offset), pixels(g.x_advance),
                               cluster, segmentAt(placed.segments, cluster)});
        pen += pixels(g.x_advance);
    }
    line.width = pen;
    return line;
}

} // namespace engine
