/*
 * Opens font files with FreeType and hands out faces set to a pixel size. FaceCache::get first
 * looks for a kept face; on a miss, open finds or opens the file's shared face, and Face gives it
 * a size object and a HarfBuzz font of its own. The cache holds sized faces strongly but file
 * faces weakly, so a file face closes when its last holder goes.
 */
#include "platform/sdl/text/FaceCache.h"

#include "platform/core/Log.h"

#include FT_SIZES_H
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

OpenFace::OpenFace(std::shared_ptr<FreeTypeLibrary> library, FT_Face face)
    : library_(std::move(library)), face_(face) {
}

// This body runs before library_ is destroyed, so the face is closed while its library still
// exists.
OpenFace::~OpenFace() {
    FT_Done_Face(face_);
}

Face::Face(std::shared_ptr<OpenFace> face, FontFace source, int pixelSize)
    : face_(std::move(face)), source_(std::move(source)) {
    FT_New_Size(face_->get(), &size_);
    // FT_Set_Pixel_Sizes changes the active size object, so the new one has to be active first;
    // otherwise the size set up for another Face would be changed.
    applySize();
    FT_Set_Pixel_Sizes(face_->get(), 0, static_cast<FT_UInt>(pixelSize));
    // The font object takes its scale from the active size, this one.
    font_ = hb_ft_font_create_referenced(face_->get());
    hb_ft_font_set_load_flags(font_, FT_LOAD_NO_HINTING);
}

Face::~Face() {
    hb_font_destroy(font_);
    FT_Done_Size(size_);
}

void Face::applySize() const {
    FT_Activate_Size(size_);
}

bool Face::hasCharacter(char32_t c) const {
    return FT_Get_Char_Index(face_->get(), c) != 0;
}

float Face::ascent() const {
    // FreeType's size metrics are in 26.6 fixed point, 64 units to a pixel: an ascender of 832
    // gives 13.0.
    return static_cast<float>(size_->metrics.ascender) / 64.0f;
}

float Face::descent() const {
    return static_cast<float>(-size_->metrics.descender) / 64.0f;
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
    // Opened before anything is evicted: a failed open costs no kept face, and the pointer held
    // here keeps the file face open even if the evicted entry was its last size.
    auto opened = open(source);
    if (!opened) {
        return nullptr;
    }
    if (faces_.size() >= kMaxFaces) {
        const auto oldest = std::min_element(faces_.begin(), faces_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        faces_.erase(oldest);
    }
    auto face = std::make_shared<Face>(std::move(opened), source, pixelSize);
    faces_[key] = {face, ++uses_};
    return face;
}

std::shared_ptr<OpenFace> FaceCache::open(const FontFace& source) {
    const FileKey key{source.file, source.index};
    if (auto it = opened_.find(key); it != opened_.end()) {
        if (auto face = it->second.lock()) {
            return face;
        }
    }
    // Nothing is taken out of failed_, so a file that did not open is neither retried nor logged
    // again.
    if (failed_.contains(key)) {
        return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library_->get(), source.file.c_str(), source.index, &face) != 0) {
        failed_.insert(key);
        log_.line("text: cannot open face " + std::to_string(source.index) + " of " + source.file);
        return nullptr;
    }
    std::erase_if(opened_, [](const auto& entry) { return entry.second.expired(); });
    ++facesOpened_;
    auto opened = std::make_shared<OpenFace>(library_, face);
    opened_[key] = opened;
    return opened;
}

} // namespace engine
