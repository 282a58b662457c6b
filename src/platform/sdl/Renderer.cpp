/*
 * Draws a world's tree of objects through SDL by recording draws and replaying them. draw first
 * gathers the pictures that visible images need, so that the texture cache can prepare them
 * together, then walks the tree again to record commands, and last paints these in order, with the
 * kept layer in place of an unchanged start. scale_, output_, clip_ and the recorded lists are
 * state shared within one draw call. When a texture that a waiting command uses could be evicted
 * or composed anew, the commands are flushed early, and that frame goes without the layer.
 */
#include "platform/sdl/Renderer.h"

#include "platform/core/World.h"
#include "platform/data/RasterStore.h"
#include "platform/sdl/EngineComponents.h"
#include "platform/sdl/LayerCache.h"
#include "platform/sdl/TextPainter.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScreenGroup.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <optional>
#include <vector>

namespace engine {

// kTextures is the limit handed to the texture cache, and drawImage flushes by the same number, so
// the two must stay equal. Unless the choice is Layers::Kept, layers_ is null and every command is
// painted each frame.
Renderer::Renderer(SDL_Renderer* renderer, Services& services, Layers layers)
    : renderer_(renderer), textures_(renderer, services.log, &services.part<RasterStore>(), kTextures),
      texts_(std::make_unique<TextPainter>(renderer, engineFonts(services), services.log)),
      layers_(layers == Layers::Kept ? std::make_unique<LayerCache>(renderer) : nullptr) {
}

Renderer::~Renderer() = default;

void Renderer::forgetKeptLayers() {
    if (layers_) {
        layers_->forget();
    }
}

Vec2 Renderer::outputSize() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Canvas y runs up and pixel y down, so y is flipped. The width alone sets the scale: a 1280 wide
// canvas on a 1920 x 1080 output gives 1.5, and canvas (100, 100) lands at (150, 930).
SDL_FPoint Renderer::toPixels(const World& world, Vec2 canvas) const {
    const Vec2 out = outputSize();
    const float s = out.x / world.canvasSize().x;
    return {canvas.x * s, out.y - canvas.y * s};
}

Vec2 Renderer::toCanvas(const World& world, Vec2 pixels) const {
    const Vec2 out = outputSize();
    const float s = out.x / world.canvasSize().x;
    return {pixels.x / s, (out.y - pixels.y) / s};
}

// Relies on scale_ and output_, which draw sets first. Taking the smaller edge and the absolute
// difference keeps the size positive when the corners come swapped, as with a mirrored object.
SDL_FRect Renderer::pixelRect(const Object& object) const {
    const auto corners = object.worldCorners();
    const float left = corners[0].x * scale_;
    const float right = corners[2].x * scale_;
    const float top = output_.y - corners[2].y * scale_;
    const float bottom = output_.y - corners[0].y * scale_;
    return {std::min(left, right), std::min(top, bottom), std::abs(right - left), std::abs(bottom - top)};
}

void Renderer::draw(World& world) {
    world_ = &world;
    output_ = outputSize();
    scale_ = output_.x / world.canvasSize().x;
    rasterSizes_.beginFrame();
    std::vector<TextureCache::Wanted> pictures;
    for (const auto& root : world.roots()) {
        gather(*root, 1, pictures);
    }
    textures_.prepare(pictures);
    commands_.clear();
    recordedTextures_.clear();
    recordedCutoffs_.clear();
    flushed_ = false;
    flushedPixels_ = 0;
    flushedDraws_ = 0;
    for (const auto& root : world.roots()) {
        drawTree(*root, 1);
    }
    // A flush has already painted part of the frame and emptied commands_, so what is left is not
    // the frame's start and must not reach the layer.
    const std::size_t layered =
        layers_ && !flushed_
            ? layers_->prepare(commands_, output_, [this](std::size_t n) { paint(0, n, true); })
            : 0;
    double kept = 0;
    if (layered > 0) {
        layers_->draw();
        for (std::size_t i = 0; i < layered; ++i) {
            kept += commandPixels(commands_[i], output_);
        }
    }
    // The layer and the first flush already include the clear; clearing again would wipe them.
    const double rest = flushedPixels_ + paint(layered, commands_.size(), layered == 0 && !flushed_);
    const double screen = static_cast<double>(output_.x) * output_.y;
    // Costs are in whole screens, and the leading 1 stands for the clear or the layer's copy. With
    // 3 screens of draws in the layer and half a screen on top, scene is 4.5 and drawn is 1.5.
    cost_ = {.scene = 1 + (kept + rest) / screen,
             .drawn = 1 + rest / screen,
             .layered = layered,
             .draws = flushedDraws_ + commands_.size(),
             .layerBuilds = layers_ ? layers_->builds() : 0};
    drawGui(world);
    world_ = nullptr;
}

// Paints what is recorded so far and starts the lists anew. Only the frame's first flush clears
// the screen; the pixel and draw counts add up for cost_.
void Renderer::flushRecorded() {
    flushedPixels_ += paint(0, commands_.size(), !flushed_);
    flushedDraws_ += commands_.size();
    commands_.clear();
    recordedTextures_.clear();
    recordedCutoffs_.clear();
    flushed_ = true;
}

// Replays the commands from `from` up to, but not including, `to` on the current target, which is
// the layer's texture when LayerCache calls it, and returns the pixels covered. The clip is taken
// off at the end so that it cannot cut the next draw.
double Renderer::paint(std::size_t from, std::size_t to, bool clear) {
    if (clear) {
        // The dawn cream of the sky shows wherever a scene leaves the screen bare.
        SDL_SetRenderDrawColor(renderer_, 0xFF, 0xF3, 0xDA, 0xFF);
        SDL_RenderClear(renderer_);
    }
    double pixels = 0;
    std::optional<SDL_Rect> clip;
    SDL_RenderSetClipRect(renderer_, nullptr);
    for (std::size_t i = from; i < to; ++i) {
        const DrawCommand& command = commands_[i];
        if (!sameClip(clip, command.clip)) {
            clip = command.clip;
            SDL_RenderSetClipRect(renderer_, clip ? &*clip : nullptr);
        }
        if (command.kind == DrawCommand::Kind::Text) {
            const SDL_FRect drawn = texts_->paint(*command.text, command.dest, command.scale, command.alpha);
            pixels += coveredPixels(drawn, clip, output_);
        } else {
            command.draw(renderer_);
            pixels += commandPixels(command, output_);
        }
    }
    if (clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    return pixels;
}

// The immediate-mode buttons, plain boxes over everything, in screen pixels
// (the output's own).
void Renderer::drawGui(World& world) {
    Text label;
    label.color = {1, 0.953f, 0.855f, 1};
    label.fontSize = 22;
    label.alignment = TextAlignment::Center;
    label.richText = false;
    // Painted directly, after cost_ is set: buttons are neither recorded, kept in a layer nor
    // counted.
    for (const GuiButton& button : ImmediateGui::of(world).buttons()) {
        const SDL_FRect box{button.rect.x, button.rect.y, button.rect.width, button.rect.height};
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, 0x3B, 0x24, 0x10, 0xE0);
        SDL_RenderFillRectF(renderer_, &box);
        SDL_SetRenderDrawColor(renderer_, 0xFF, 0xF3, 0xDA, 0xFF);
        SDL_RenderDrawRectF(renderer_, &box);
        label.text = button.label;
        texts_->paint(label, box, 1, 1);
    }
}

// A result of 0 prunes the whole subtree in both walks. Groups multiply down the tree: 0.5 inside
// 0.5 shows at 0.25.
float Renderer::shownAlpha(const Object& object, float alpha) {
    if (!object.activeSelf()) {
        return 0;
    }
    if (auto* group = object.getComponent<ScreenGroup>(); group && group->enabled()) {
        alpha *= group->alpha;
    }
    return alpha;
}

// Skips by the same alpha and size tests as drawTree and drawImage, so the textures are prepared
// at the sizes that recording asks for. Clips are not looked at, so a picture masked away entirely
// is listed too.
void Renderer::gather(const Object& object, float alpha, std::vector<TextureCache::Wanted>& pictures) {
    alpha = shownAlpha(object, alpha);
    if (alpha <= 0) {
        return;
    }
    for (const auto& component : object.components()) {
        const auto* image = component->enabled() ? dynamic_cast<const Image*>(component.get()) : nullptr;
        const Sprite* sprite = image ? image->shownSprite() : nullptr;
        const Material* material = image ? image->material.get() : nullptr;
        const Sprite* mask = material ? material->mask.get() : nullptr;
        if (!sprite || sprite->file.empty() || image->tintedColor().a * alpha <= 0) {
            continue;
        }
        if (const auto placed = place(*image, *sprite)) {
            pictures.push_back({sprite->file, mask ? mask->file : std::filesystem::path{}, placed->size.width,
                                placed->size.height});
        }
    }
    for (const auto& child : object.children()) {
        gather(*child, alpha, pictures);
    }
}

// With preserveAspect the picture is fitted and centred: a 50 x 50 sprite in 200 x 100 scales by
// min(4, 2) = 2 to 100 x 100 and moves right by 50. The raster size is tracked by the image's
// address, not the sprite's, so two images of one sprite settle apart.
std::optional<Renderer::Placed> Renderer::place(const Image& image, const Sprite& sprite) {
    SDL_FRect rect = pixelRect(image.object());
    if (rect.w <= 0 || rect.h <= 0) {
        return std::nullopt;
    }
    if (image.preserveAspect && sprite.size.x > 0 && sprite.size.y > 0) {
        const float fit = std::min(rect.w / sprite.size.x, rect.h / sprite.size.y);
        const float w = sprite.size.x * fit;
        const float h = sprite.size.y * fit;
        rect = {rect.x + (rect.w - w) / 2, rect.y + (rect.h - h) / 2, w, h};
    }
    const RasterSize size = rasterSizes_.sizeFor(&image, rect.w, rect.h);
    if (size.exact) {
        // Drawn at the size it was rasterised at, so the copy is not scaled.
        rect.w = static_cast<float>(size.width);
        rect.h = static_cast<float>(size.height);
    }
    return Placed{rect, size};
}

void Renderer::drawTree(const Object& object, float alpha) {
    alpha = shownAlpha(object, alpha);
    if (alpha <= 0) {
        return;
    }
    for (const auto& component : object.components()) {
        if (!component->enabled()) {
            continue;
        }
        if (auto* image = dynamic_cast<const Image*>(component.get())) {
            drawImage(*image, alpha);
        } else if (auto* text = dynamic_cast<const Text*>(component.get())) {
            drawText(*text, alpha);
        }
    }
    // A mask clips what lies below it, within any clip above it.
    const std::optional<SDL_Rect> outer = clip_;
    bool clipped = false;
    if (const auto* mask = object.getComponent<RectMask>(); mask && mask->enabled()) {
        const SDL_FRect r = pixelRect(object);
        // Rounded outwards so that partly covered pixels stay in: a left edge of 10.4 and a right
        // edge of 30.6 give x 10 and width 21.
        SDL_Rect own{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)), 0, 0};
        own.w = static_cast<int>(std::ceil(r.x + r.w)) - own.x;
        own.h = static_cast<int>(std::ceil(r.y + r.h)) - own.y;
        SDL_Rect inside = own;
        if (outer && !SDL_IntersectRect(&own, &*outer, &inside)) {
            inside = {own.x, own.y, 0, 0};
        }
        // Nothing below an empty clip can show. clip_ has not changed yet, so there is nothing to
        // put back.
        if (inside.w <= 0 || inside.h <= 0) {
            return;
        }
        clip_ = inside;
        clipped = true;
    }
    for (const auto& child : object.children()) {
        drawTree(*child, alpha);
    }
    if (clipped) {
        clip_ = outer;
    }
}

namespace {

Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// Where a ray from `centre` at `angle` leaves the unit square.
Vec2 rayToEdge(Vec2 centre, float angle) {
    const float dx = std::cos(angle);
    const float dy = std::sin(angle);
    // The nearer side the ray heads for sets t: from (0.5, 0.5) at angle 0 that is 0.5, giving (1,
    // 0.5). Directions within 1e-6 of parallel are left out: at pi / 2 the cosine comes out a tiny
    // negative number, which from a centre on x = 0 would give t = 0 and drop the point onto the
    // centre.
    float t = 1e9f;
    if (dx > 1e-6f) {
        t = std::min(t, (1 - centre.x) / dx);
    } else if (dx < -1e-6f) {
        t = std::min(t, -centre.x / dx);
    }
    if (dy > 1e-6f) {
        t = std::min(t, (1 - centre.y) / dy);
    } else if (dy < -1e-6f) {
        t = std::min(t, -centre.y / dy);
    }
    return {centre.x + dx * t, centre.y + dy * t};
}

// The pie a radial fill shows: its centre in the unit square (y up), the
// angle it starts from and the whole angle a full fill covers.
struct Pie {
    Vec2 centre;
    float start;
    float range;
};

// Angles grow anticlockwise with y up, so a clockwise fill counts down from the start: at the
// bottom-left corner it begins pointing up at pi / 2 and ends pointing right at 0.
Pie pieFor(FillMethod method, int origin) {
    constexpr float pi = std::numbers::pi_v<float>;
    // Wraps an origin outside 0 to 3: 5 becomes 1 and -1 becomes 3.
    const int o = ((origin % 4) + 4) % 4;
    switch (method) {
    case FillMethod::Radial90: {
        // Corners: bottom-left, top-left, top-right, bottom-right.
        const Vec2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        const float starts[] = {pi / 2, 0, -pi / 2, pi};
        return {corners[o], starts[o], pi / 2};
    }
    case FillMethod::Radial180: {
        // Edges: bottom, left, top, right.
        const Vec2 edges[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        const float starts[] = {pi, pi / 2, 0, -pi / 2};
        return {edges[o], starts[o], pi};
    }
    default: {
        // Bottom, right, top, left.
        const float starts[] = {-pi / 2, 0, pi / 2, pi};
        return {{0.5f, 0.5f}, starts[o], 2 * pi};
    }
    }
}

} // namespace

void Renderer::drawImage(const Image& image, float alpha) {
    SDL_FRect rect = pixelRect(image.object());
    const Color c = image.tintedColor();
    const float a = c.a * alpha;
    if (a <= 0 || rect.w <= 0 || rect.h <= 0) {
        return;
    }
    const Sprite* sprite = image.shownSprite();
    SDL_Texture* texture = nullptr;
    std::size_t picture = 0;
    if (sprite && !sprite->file.empty()) {
        // place has a value here because the rectangle was checked above, and gives the raster
        // size that gather saw this frame.
        const Placed placed = *place(image, *sprite);
        rect = placed.rect;
        const RasterSize size = placed.size;
        const Material* material = image.material.get();
        const Sprite* mask = material ? material->mask.get() : nullptr;
        const bool revealed = mask && !mask->file.empty();
        const float cutoff = revealed ? material->getFloat("_Cutoff") : 0;
        // The picture's and its mask's files, hashed once for both keys below.
        const std::size_t fileHash = std::filesystem::hash_value(sprite->file);
        const std::size_t maskHash = revealed ? std::filesystem::hash_value(mask->file) << 1 : 0;
        // A new texture could make the cache let go of one a recorded draw
        // uses; another cut-off composes a recorded revealed picture again.
        const std::size_t revealKey = revealed ? fileHash ^ maskHash ^
                                                     (static_cast<std::size_t>(size.width) << 20) ^
                                                     static_cast<std::size_t>(size.height)
                                               : 0;
        const int level = revealed ? TextureCache::cutoffLevel(cutoff) : 0;
        const auto composed = revealed ? recordedCutoffs_.find(revealKey) : recordedCutoffs_.end();
        // Flushing comes before the cache is asked, while the textures of the waiting commands are
        // still as recorded.
        if (recordedTextures_.size() + 1 >= kTextures ||
            (composed != recordedCutoffs_.end() && composed->second != level)) {
            flushRecorded();
        }
        texture = revealed ? textures_.reveal(sprite->file, mask->file, size.width, size.height, cutoff)
                           : textures_.get(sprite->file, size.width, size.height);
        if (texture) {
            recordedTextures_.insert(texture);
        }
        if (revealed) {
            recordedCutoffs_[revealKey] = level;
        }
        // A reveal's texture is composed again in place for another cut-off.
        picture = revealed ? fileHash ^ maskHash ^ static_cast<std::size_t>(level + 1) : fileHash;
        if (!texture) {
            return;
        }
    }
    const bool filled = image.imageType == ImageType::Filled;
    const float fill = filled ? image.fillAmount() : 1;
    if (fill <= 0) {
        return;
    }
    DrawCommand& command = commands_.emplace_back();
    command.texture = texture;
    command.clip = clip_;
    command.color = {channel(c.r), channel(c.g), channel(c.b), channel(a)};
    if (texture) {
        command.picture = picture;
    }

    if (!filled || image.fillMethod == FillMethod::Horizontal || image.fillMethod == FillMethod::Vertical) {
        // A straight fill shows the part of the picture from its origin side.
        SDL_FRect dest = rect;
        // u and v are shares of the texture, v from the top. A horizontal fill of 0.25 from origin
        // 1 on a 200 wide rectangle is 50 wide, moved right by 150, and shows u from 0.75 to 1.
        // Vertical origin 1 is the top, where y stays; otherwise the box moves down to keep its
        // bottom edge.
        float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
        if (filled && image.fillMethod == FillMethod::Horizontal) {
            dest.w = rect.w * fill;
            if (image.fillOrigin == 1) {
                dest.x = rect.x + rect.w - dest.w;
                u0 = 1 - fill;
            } else {
                u1 = fill;
            }
        } else if (filled) {
            dest.h = rect.h * fill;
            if (image.fillOrigin == 1) {
                v1 = fill;
            } else {
                dest.y = rect.y + rect.h - dest.h;
                v0 = 1 - fill;
            }
        }
        command.dest = dest;
        if (!texture) {
            command.kind = DrawCommand::Kind::Fill;
            return;
        }
        int tw = 0;
        int th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        // Truncation can leave no texels, so at least one is taken: 0.001 of 256 comes to 0 and
        // becomes 1.
        command.source = {static_cast<int>(u0 * tw), static_cast<int>(v0 * th),
                          std::max(1, static_cast<int>((u1 - u0) * tw)),
                          std::max(1, static_cast<int>((v1 - v0) * th))};
        return;
    }

    // A radial fill is a fan of triangles from the pie's centre.
    const Pie pie = pieFor(image.fillMethod, image.fillOrigin);
    const float sweep = pie.range * fill * (image.fillClockwise ? -1.0f : 1.0f);
    // A full pie takes about 48 steps, a smaller one fewer in proportion, but at least 2: a
    // quarter fill takes 12, which makes 13 rim points and 12 triangles.
    const int steps = std::max(2, static_cast<int>(std::ceil(48 * std::abs(sweep) / pie.range)));
    // Textured vertices are opaque white, as the tint travels in command.color; without a texture
    // the vertices carry the colour themselves.
    const SDL_Color colour{channel(texture ? 1 : c.r), channel(texture ? 1 : c.g), channel(texture ? 1 : c.b),
                           channel(texture ? 1 : a)};
    auto vertex = [&](Vec2 uv) {
        // The pie is worked out with y up, while output and texture rows run down, so y is flipped
        // for both.
        return SDL_Vertex{{rect.x + uv.x * rect.w, rect.y + (1 - uv.y) * rect.h}, colour, {uv.x, 1 - uv.y}};
    };
    command.kind = DrawCommand::Kind::Geometry;
    command.dest = rect;
    command.vertices.push_back(vertex(pie.centre));
    for (int i = 0; i <= steps; ++i) {
        const float angle = pie.start + sweep * static_cast<float>(i) / static_cast<float>(steps);
        command.vertices.push_back(vertex(rayToEdge(pie.centre, angle)));
    }
    for (int i = 1; i + 1 < static_cast<int>(command.vertices.size()); ++i) {
        command.indices.insert(command.indices.end(), {0, i, i + 1});
    }
}

// Only the address of the text is recorded, and paint reads it later in the same draw, so the
// object must live and stay unchanged until then.
void Renderer::drawText(const Text& text, float alpha) {
    DrawCommand& command = commands_.emplace_back();
    command.kind = DrawCommand::Kind::Text;
    command.text = &text;
    command.dest = pixelRect(text.object());
    command.clip = clip_;
    command.scale = scale_;
    command.alpha = alpha;
}

} // namespace engine
