#pragma once

#include "platform/sdl/text/Typeface.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

namespace engine {

class Log;

// The FreeType instance; every open face keeps it alive, so faces held by a
// cached layout stay valid after the cache that opened them is gone.
class FreeTypeLibrary {
public:
    FreeTypeLibrary();
    ~FreeTypeLibrary();
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;

    FT_Library get() const { return library_; }

private:
    FT_Library library_ = nullptr;
};

// One face of a font file, opened once and shared by every pixel size it is
// drawn at: opening a CJK face reads about a megabyte of tables, which one
// opening per size repeated.
class OpenFace {
public:
    OpenFace(std::shared_ptr<FreeTypeLibrary> library, FT_Face face);
    ~OpenFace();
    OpenFace(const OpenFace&) = delete;
    OpenFace& operator=(const OpenFace&) = delete;

    FT_Face get() const { return face_; }

private:
    std::shared_ptr<FreeTypeLibrary> library_;
    FT_Face face_;
};

// One face of a font file at one pixel size (a size object of the shared
// face), with the shaper's font object for it made once: making one per
// line cost more than the shaping. The shaper and the glyph drawing read
// the face's active size, so each use activates this one first.
class Face {
public:
    Face(std::shared_ptr<OpenFace> face, FontFace source, int pixelSize);
    ~Face();
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    FT_Face get() const { return face_->get(); }
    hb_font_t* shapingFont() const { return font_; }
    const FontFace& source() const { return source_; }
    // Makes this size the shared face's active one: another size of the
    // same face may have been used since.
    void applySize() const;
    bool hasCharacter(char32_t c) const;
    // Distances from the baseline in pixels, both positive.
    float ascent() const;
    float descent() const;

private:
    std::shared_ptr<OpenFace> face_;
    FT_Size size_ = nullptr;
    hb_font_t* font_ = nullptr;
    FontFace source_;
};

// Faces by file, index and pixel size, the least recently used let go once
// more than a few dozen are kept; the sizes of one face share its opening,
// closed with the last of them. A file that does not open is logged once to
// `log` and gives no face.
class FaceCache {
public:
    explicit FaceCache(Log& log);

    std::shared_ptr<Face> get(const FontFace& face, int pixelSize);
    // Faces opened from their files so far, each once however many sizes
    // it is drawn at while it stays open.
    std::uint64_t facesOpened() const { return facesOpened_; }

private:
    using Key = std::tuple<std::string, int, int>;
    using FileKey = std::pair<std::string, int>;
    struct Entry {
        std::shared_ptr<Face> face;
        std::uint64_t lastUse = 0;
    };
    static constexpr std::size_t kMaxFaces = 48;

    Log& log_;
    std::shared_ptr<OpenFace> open(const FontFace& source);

    std::shared_ptr<FreeTypeLibrary> library_;
    std::map<Key, Entry> faces_;
    // Held by the faces of their sizes (and by layouts kept elsewhere), so
    // a face is opened again only after every size of it is gone.
    std::map<FileKey, std::weak_ptr<OpenFace>> opened_;
    std::set<FileKey> failed_;
    std::uint64_t uses_ = 0;
    std::uint64_t facesOpened_ = 0;
};

} // namespace engine
