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

// One face of a font file opened at one pixel size, with the shaper's font
// object for it made once: making one per line cost more than the shaping.
// The shaper reads the size from the face itself, so texts of two sizes
// need two faces.
class Face {
public:
    Face(std::shared_ptr<FreeTypeLibrary> library, FT_Face face, FontFace source, int pixelSize);
    ~Face();
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    FT_Face get() const { return face_; }
    hb_font_t* shapingFont() const { return font_; }
    const FontFace& source() const { return source_; }
    // Sets the face's size again: another user of the same FT_Face (the
    // shaper's font object) must not find it changed.
    void applySize() const;
    bool hasCharacter(char32_t c) const;
    // Distances from the baseline in pixels, both positive.
    float ascent() const;
    float descent() const;

private:
    std::shared_ptr<FreeTypeLibrary> library_;
    FT_Face face_;
    hb_font_t* font_ = nullptr;
    FontFace source_;
    int pixelSize_;
};

// Open faces by file, index and pixel size, the least recently used closed
// once more than a few dozen are open. A file that does not open is logged
// once to `log` and gives no face.
class FaceCache {
public:
    explicit FaceCache(Log& log);

    std::shared_ptr<Face> get(const FontFace& face, int pixelSize);

private:
    using Key = std::tuple<std::string, int, int>;
    struct Entry {
        std::shared_ptr<Face> face;
        std::uint64_t lastUse = 0;
    };
    static constexpr std::size_t kMaxFaces = 48;

    Log& log_;
    std::shared_ptr<FreeTypeLibrary> library_;
    std::map<Key, Entry> faces_;
    std::set<std::pair<std::string, int>> failed_;
    std::uint64_t uses_ = 0;
};

} // namespace engine
