#pragma once

#include "platform/core/Math.h"

#include <SDL.h>
#include <cstddef>
#include <optional>
#include <vector>

namespace engine {

class Text;

// One draw of a frame, recorded while the tree is walked and drawn after, so
// that a run of draws that did not change since the last frame can be told
// apart (and drawn once into a layer kept between frames).
struct DrawCommand {
    enum class Kind { Copy, Fill, Geometry, Text };
    Kind kind = Kind::Copy;
    // Copy and Geometry: the picture's texture, null for a plain fill.
    SDL_Texture* texture = nullptr;
    // What the texture shows (its file and any reveal cut-off, hashed), so a
    // texture made at a freed one's address is not taken for the old one.
    std::size_t picture = 0;
    SDL_Rect source{};
    SDL_FRect dest{};
    // The colour and alpha modulation of a texture, or a fill's colour.
    SDL_Color color{255, 255, 255, 255};
    // The RectMask clip in output pixels; none outside every mask.
    std::optional<SDL_Rect> clip;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    // Text: the component, drawn by the text painter in `dest` at `scale`
    // pixels per unit, faded by `alpha`.
    const Text* text = nullptr;
    float scale = 1;
    float alpha = 1;

    // Draws the same pixels as `other`. Never for a text: what a text
    // draws is only known once it is laid out.
    bool sameAs(const DrawCommand& other) const;
    // Draws a copy, fill or geometry on the renderer's current target.
    void draw(SDL_Renderer* renderer) const;
};

// Whether two clips are the same (both none, or the same rectangle).
bool sameClip(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b);

// The pixels a draw writes (a text: its whole box).
double commandPixels(const DrawCommand& command, Vec2 output);

// The pixels of `rect` inside the output and the clip: what a draw writes.
double coveredPixels(const SDL_FRect& rect, const std::optional<SDL_Rect>& clip, Vec2 output);

// The pixels a triangle list covers: its triangles' areas (a radial fill's
// fan lies within its picture's rectangle).
double geometryPixels(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);

} // namespace engine
