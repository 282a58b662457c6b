/*
 * Compares, draws and measures the recorded draws of a frame. Comparison shows whether a command
 * repeats an earlier one, drawing turns it into SDL calls, and the pixel functions work out how
 * much of the output it touches. Text stands apart: it never compares equal, and drawing it here
 * does nothing, as the text painter does that.
 */
#include "platform/sdl/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Compares raw bytes, so 0.0 and -0.0 count as different. The test for empty lists keeps a
// possibly null data pointer away from memcmp.
bool sameVertices(const std::vector<SDL_Vertex>& a, const std::vector<SDL_Vertex>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(SDL_Vertex)) == 0);
}

} // namespace

bool sameClip(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
    if (a.has_value() != b.has_value()) {
        return false;
    }
    // Both are set or both are empty by now, so testing one is enough.
    return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}

bool DrawCommand::sameAs(const DrawCommand& other) const {
    if (kind == Kind::Text || other.kind == Kind::Text) {
        return false;
    }
    // The text's scale and alpha are left out, since texts have already been turned away.
    const SDL_Rect& s = source;
    const SDL_Rect& t = other.source;
    return kind == other.kind && texture == other.texture && picture == other.picture && s.x == t.x &&
           s.y == t.y && s.w == t.w && s.h == t.h && dest.x == other.dest.x && dest.y == other.dest.y &&
           dest.w == other.dest.w && dest.h == other.dest.h && color.r == other.color.r &&
           color.g == other.color.g && color.b == other.color.b && color.a == other.color.a &&
           sameClip(clip, other.clip) && sameVertices(vertices, other.vertices) && indices == other.indices;
}

void DrawCommand::draw(SDL_Renderer* renderer) const {
    if (texture) {
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
    } else {
        // SDL's draw blend mode starts as none, which would ignore the alpha of a fill.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    }
    switch (kind) {
    case Kind::Copy:
        SDL_RenderCopyF(renderer, texture, &source, &dest);
        break;
    case Kind::Fill:
        SDL_RenderFillRectF(renderer, &dest);
        break;
    case Kind::Geometry:
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        break;
    case Kind::Text:
        break;
    }
}

// Narrows the rectangle to the output, then to the clip. One at x -10, 50 wide and 20 high, on a
// 100 by 100 output, keeps 0 to 40 across and gives 800; a full-height clip from 20 to 30 leaves
// 200.
double coveredPixels(const SDL_FRect& rect, const std::optional<SDL_Rect>& clip, Vec2 output) {
    float left = std::max(rect.x, 0.0f);
    float top = std::max(rect.y, 0.0f);
    float right = std::min(rect.x + rect.w, output.x);
    float bottom = std::min(rect.y + rect.h, output.y);
    if (clip) {
        left = std::max(left, static_cast<float>(clip->x));
        top = std::max(top, static_cast<float>(clip->y));
        right = std::min(right, static_cast<float>(clip->x + clip->w));
        bottom = std::min(bottom, static_cast<float>(clip->y + clip->h));
    }
    // Both sides are tested because two negative extents would multiply to a positive area.
    return right > left && bottom > top ? static_cast<double>(right - left) * (bottom - top) : 0.0;
}

double commandPixels(const DrawCommand& command, Vec2 output) {
    return command.kind == DrawCommand::Kind::Geometry ? geometryPixels(command.vertices, command.indices)
                                                       : coveredPixels(command.dest, command.clip, output);
}

double geometryPixels(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices) {
    double area = 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const SDL_FPoint a = vertices[static_cast<std::size_t>(indices[i])].position;
        const SDL_FPoint b = vertices[static_cast<std::size_t>(indices[i + 1])].position;
        const SDL_FPoint c = vertices[static_cast<std::size_t>(indices[i + 2])].position;
        // Half the cross product of two edges; the absolute value makes the winding irrelevant.
        // (0, 0), (10, 0), (0, 10) gives 50. Overlapping triangles are counted twice.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0;
    }
    return area;
}

} // namespace engine
