/*
 * Draws a laid-out text into one RGBA image whose colours are not premultiplied. rasterise first
 * has renderGlyph turn each glyph into a coverage map, then sizes the image to hold both the lines
 * and the ink, blends the maps in glyph order into a float buffer, and converts that to bytes. The
 * image's x and y place its top left corner in the layout's coordinates, and can be negative when
 * ink or lines reach that far.
 */
#include "platform/sdl/text/GlyphRaster.h"

#include <algorithm>
#include <cmath>

#include FT_OUTLINE_H

namespace engine {
namespace {

// The slant of a drawn italic, about 12 degrees, in 16.16 fixed point.
constexpr FT_Fixed kSlant = 0x366A;

// One glyph's coverage at its place in box pixels.
struct Coverage {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
    Color color;
};

// Renders one glyph at its fractional pen position; nothing for a glyph
// without an outline or with no ink.
bool renderGlyph(const LaidGlyph& glyph, const FaceSegment& segment, Coverage& out) {
    FT_Face face = segment.face->get();
    // The face is shared between pixel sizes, so the glyph would load at whichever size was used
    // last without this.
    segment.face->applySize();
    // Embedded bitmaps are turned off because the shear and the subpixel shift below work on
    // outlines.
    if (FT_Load_Glyph(face, glyph.index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        return false;
    }
    FT_Outline& outline = face->glyph->outline;
    if (segment.slant) {
        // Moves each point right by its height times 0x366A / 0x10000, about 0.21: a point 10
        // pixels above the baseline moves about 2.1 pixels, and one on the baseline stays.
        FT_Matrix shear{0x10000, kSlant, 0, 0x10000};
        FT_Outline_Transform(&outline, &shear);
    }
    // The whole pixels go into the bitmap's place and the fraction into the outline, in 1/64
    // pixel: x = 10.25 gives 10 and a shift of 16. Rounding down keeps the fraction positive left
    // of zero too: -0.25 gives -1 and 48.
    const float wholeX = std::floor(glyph.x);
    const float wholeY = std::floor(glyph.y);
    FT_Outline_Translate(&outline, static_cast<FT_Pos>(std::lround((glyph.x - wholeX) * 64)),
                         -static_cast<FT_Pos>(std::lround((glyph.y - wholeY) * 64)));
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        return false;
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) {
        return false;
    }
    out.left = static_cast<int>(wholeX) + face->glyph->bitmap_left;
    // bitmap_top counts upwards from the baseline while y here runs down: a baseline at 20 with
    // bitmap_top 12 puts the first row at 8.
    out.top = static_cast<int>(wholeY) - face->glyph->bitmap_top;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.alpha.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int row = 0; row < out.height; ++row) {
        // Rows in FreeType's buffer are pitch bytes apart, which can differ from the width; the
        // copy packs them. A copy is needed because the next glyph loaded reuses the face's glyph
        // slot.
        const std::uint8_t* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::copy(source, source + out.width,
                  out.alpha.begin() + static_cast<std::ptrdiff_t>(row) * out.width);
    }
    return true;
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

std::uint8_t toByte(float v) {
    // Adding 0.5 before the cut rounds to the nearest byte: 0.5 becomes 128.
    return static_cast<std::uint8_t>(clamp01(v) * 255.0f + 0.5f);
}

} // namespace

TextImage rasterise(const TextLayout& layout) {
    TextImage image;
    std::vector<Coverage> glyphs;
    for (const auto& glyph : layout.glyphs) {
        const FaceSegment& segment = layout.placed.segments[glyph.segment];
        Coverage coverage;
        if (renderGlyph(glyph, segment, coverage)) {
            coverage.color = layout.placed.spans[segment.span].color;
            glyphs.push_back(std::move(coverage));
        }
    }
    if (layout.lines.empty()) {
        return image;
    }
    float left = layout.lines.front().x;
    float top = layout.lines.front().top;
    float right = left;
    float bottom = top;
    for (const auto& line : layout.lines) {
        left = std::min(left, line.x);
        right = std::max(right, line.x + line.width);
        top = std::min(top, line.top);
        bottom = std::max(bottom, line.top + line.height);
    }
    // Slanted or overhanging ink can leave the line boxes. Widening the bounds to take it in keeps
    // the pixel indexes of the blending loop inside the buffer.
    for (const auto& g : glyphs) {
        left = std::min(left, static_cast<float>(g.left));
        right = std::max(right, static_cast<float>(g.left + g.width));
        top = std::min(top, static_cast<float>(g.top));
        bottom = std::max(bottom, static_cast<float>(g.top + g.height));
    }
    // Rounded outwards so that partly covered pixels are kept: a left of -0.4 and a right of 10.2
    // give x = -1 and a width of 12.
    image.x = static_cast<int>(std::floor(left));
    image.y = static_cast<int>(std::floor(top));
    image.width = static_cast<int>(std::ceil(right)) - image.x;
    image.height = static_cast<int>(std::ceil(bottom)) - image.y;
    const auto count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);

    // Premultiplied while glyphs are laid over each other, then divided out.
    std::vector<float> premultiplied(count * 4, 0.0f);
    for (const auto& g : glyphs) {
        const float r = clamp01(g.color.r);
        const float gr = clamp01(g.color.g);
        const float b = clamp01(g.color.b);
        const float a = clamp01(g.color.a);
        for (int row = 0; row < g.height; ++row) {
            const int y = g.top + row - image.y;
            for (int column = 0; column < g.width; ++column) {
                const float cover =
                    a * static_cast<float>(g.alpha[static_cast<std::size_t>(row * g.width + column)]) /
                    255.0f;
                if (cover <= 0) {
                    continue;
                }
                const int x = g.left + column - image.x;
                float* pixel =
                    &premultiplied[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                    static_cast<std::size_t>(x)) *
                                   4];
                // What lies below shows through by the share not covered: cover 0.5 over an alpha
                // of 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
                const float keep = 1 - cover;
                pixel[0] = r * cover + pixel[0] * keep;
                pixel[1] = gr * cover + pixel[1] * keep;
                pixel[2] = b * cover + pixel[2] * keep;
                pixel[3] = cover + pixel[3] * keep;
            }
        }
    }
    // Clear pixels take the first run's colour rather than black, so that a
    // scaled, filtered texture shows no dark fringe round the letters.
    const Color& first = layout.placed.spans.front().color;
    const std::uint8_t clear[3] = {toByte(first.r), toByte(first.g), toByte(first.b)};
    image.pixels.resize(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        const float* pixel = &premultiplied[i * 4];
        std::uint8_t* out = &image.pixels[i * 4];
        const float alpha = pixel[3];
        if (alpha <= 0) {
            std::copy(clear, clear + 3, out);
            out[3] = 0;
            continue;
        }
        // Alpha is above zero here, so the division is defined. A premultiplied red of 0.25 at
        // alpha 0.5 comes back as 0.5, the colour itself.
        const float unmultiply = 1 / alpha;
        for (int channel = 0; channel < 3; ++channel) {
            out[channel] = toByte(pixel[channel] * unmultiply);
        }
        out[3] = toByte(alpha);
    }
    return image;
}

} // namespace engine
