#include "platform/sdl/text/FaceCache.h"

#include "platform/core/Log.h"

#include <hb-ft.h>

#include <algorithm>
#include <utility>

namespace engine {

FreeTypeLibrary::FreeTypeLibrary() {
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
    }
}

FreeTypeLibrary::~FreeTypeLibrary() {
    if (library_) {
        FT_Done_FreeType(library_);
    }
}

Face::Face(std::shared_ptr<FreeTypeLibrary> library, FT_Face face, FontFace source, int pixelSize)
    : library_(std::move(library)), face_(face), source_(std::move(source)), pixelSize_(pixelSize) {
    applySize();
    font_ = hb_ft_font_create_referenced(face_);
    hb_ft_font_set_load_flags(font_, FT_LOAD_NO_HINTING);
}

Face::~Face() {
    hb_font_destroy(font_);
    FT_Done_Face(face_);
}

void Face::applySize() const {
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize_));
}

bool Face::hasCharacter(char32_t c) const {
    return FT_Get_Char_Index(face_, c) != 0;
}

float Face::ascent() const {
    return static_cast<float>(face_->size->metrics.ascender) / 64.0f;
}

float Face::descent() const {
    return static_cast<float>(-face_->size->metrics.descender) / 64.0f;
}

FaceCache::FaceCache(Log& log) : log_(log), library_(std::make_shared<FreeTypeLibrary>()) {
    if (!library_->get()) {
        log_.line("text: FreeType did not start; no text is drawn");
    }
}

std::shared_ptr<Face> FaceCache::get(const FontFace& source, int pixelSize) {
    if (!library_->get() || source.empty()) {
        return nullptr;
    }
    const Key key{source.file, source.index, pixelSize};
    if (auto it = faces_.find(key); it != faces_.end()) {
        it->second.lastUse = ++uses_;
        return it->second.face;
    }
    if (failed_.contains({source.file, source.index})) {
        return nullptr;
    }
    FT_Face opened = nullptr;
    if (FT_New_Face(library_->get(), source.file.c_str(), source.index, &opened) != 0) {
        failed_.insert({source.file, source.index});
        log_.line("text: cannot open face " + std::to_string(source.index) + " of " + source.file);
        return nullptr;
    }
    if (faces_.size() >= kMaxFaces) {
        const auto oldest = std::min_element(faces_.begin(), faces_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        faces_.erase(oldest);
    }
    auto face = std::make_shared<Face>(library_, opened, source, pixelSize);
    faces_[key] = {face, ++uses_};
    return face;
}

} // namespace engine
