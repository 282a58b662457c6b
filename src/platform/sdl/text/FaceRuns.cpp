/*
 * Joins the runs of a block into one UTF-8 text and decides which face draws each stretch of it.
 * For every run, placeRuns builds a FaceChain of the font's own face and its fallbacks, walks the
 * text cluster by cluster with clusterEnd, and asks the chain which face covers each one.
 * Neighbouring clusters with the same face grow one segment. Spans and segments hold byte offsets
 * into the joined text, and a segment names its span by index.
 */
#include "platform/sdl/text/FaceRuns.h"

#include "platform/text/CharClass.h"
#include "platform/text/Utf8.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {
namespace {

// The faces a style can take its characters from, opened when first needed.
class FaceChain {
public:
    FaceChain(const TextRun& run, int pixelSize, const Typeface& font, FaceCache& faces)
        : pixelSize_(pixelSize), faces_(faces) {
        // The font's own face takes index 0 and the fallbacks follow in order, so a lower index is
        // a preferred face.
        add(font, run);
        for (const auto& fallback : font.fallback) {
            add(*fallback, run);
        }
    }

    std::size_t size() const { return links_.size(); }
    bool slant(std::size_t i) const { return links_[i].slant; }

    // The face at `i`, or nullptr when its file does not open.
    const std::shared_ptr<Face>& face(std::size_t i) {
        Link& link = links_[i];
        if (!link.opened) {
            link.face = faces_.get(*link.source, pixelSize_);
            // Set even when the face came back null, so a missing face is asked for once per chain
            // and not again for each cluster.
            link.opened = true;
        }
        return link.face;
    }

    // Whether the face at `i` has every visible character of `cluster`.
    bool covers(std::size_t i, std::string_view cluster) {
        const auto& f = face(i);
        if (!f) {
            return false;
        }
        for (std::size_t at = 0; at < cluster.size();) {
            const char32_t c = nextCodePoint(cluster, at);
            // Ignorable characters need no glyph, so a cluster made only of them is covered by
            // whichever face opens.
            if (!isIgnorable(c) && !f->hasCharacter(c)) {
                return false;
            }
        }
        return true;
    }

    // The first face that opens, from the font's own onwards.
    std::optional<std::size_t> firstOpen() {
        for (std::size_t i = 0; i < size(); ++i) {
            if (face(i)) {
                return i;
            }
        }
        return std::nullopt;
    }

private:
    struct Link {
        const FontFace* source;
        bool slant;
        std::shared_ptr<Face> face;
        bool opened = false;
    };

    void add(const Typeface& font, const TextRun& run) {
        const auto choice = font.face(run.style.bold, run.style.italic);
        links_.push_back({choice.face, choice.slant, nullptr});
    }

    int pixelSize_;
    FaceCache& faces_;
    std::vector<Link> links_;
};

int pixelSizeOf(const TextRun& run) {
    // Rounds to the nearest whole pixel but not below 1: 15.5 gives 16, and 0.3 gives 1 rather
    // than 0.
    return std::max(1, static_cast<int>(std::lround(run.style.size)));
}

// The end of the character cluster starting at `at`: a character with the
// marks and joiners that follow it, and whatever a joiner glues on.
std::size_t clusterEnd(std::string_view text, std::size_t at, std::size_t end) {
    // The first character is taken whatever it is, so a cluster is not empty and the loop in
    // placeRuns moves on.
    nextCodePoint(text, at);
    bool glued = false;
    while (at < end) {
        std::size_t next = at;
        const char32_t c = nextCodePoint(text, next);
        if (!glued && !joinsPrevious(c)) {
            break;
        }
        // After a zero width joiner (U+200D) the next character is taken even if it would start a
        // cluster by itself; that character then clears the flag unless it is a joiner too.
        glued = c == 0x200D;
        at = next;
    }
    return at;
}

char32_t firstCharacter(std::string_view text) {
    std::size_t at = 0;
    return nextCodePoint(text, at);
}

} // namespace

PlacedText placeRuns(const std::vector<TextRun>& runs, const Typeface& font, FaceCache& faces) {
    PlacedText placed;
    for (const auto& run : runs) {
        std::string valid = validUtf8(run.text);
        std::erase(valid, '\r');
        FaceChain chain(run, pixelSizeOf(run), font, faces);
        const auto first = valid.empty() ? std::nullopt : chain.firstOpen();
        if (!first) {
            continue;
        }
        const std::size_t begin = placed.text.size();
        placed.text += valid;
        // Taken after the append, which may move the string's storage; the text does not change
        // again until the next run.
        const std::string_view text = placed.text;
        const std::size_t span = placed.spans.size();
        placed.spans.push_back({begin, text.size(), run.style.color, chain.face(*first)});

        // Starts empty for each run, so the first cluster opens a new segment and no segment
        // crosses from one span into another.
        std::optional<std::size_t> previous;
        for (std::size_t at = begin; at < text.size();) {
            const std::size_t end = clusterEnd(text, at, text.size());
            const std::string_view cluster = text.substr(at, end - at);
            std::optional<std::size_t> chosen;
            // With a fallback drawing the word before it, a space stays in that fallback even if
            // the font's own face has one, which avoids splitting the segment.
            if (previous && isSharedScript(firstCharacter(cluster)) && chain.covers(*previous, cluster)) {
                chosen = previous;
            }
            for (std::size_t i = 0; !chosen && i < chain.size(); ++i) {
                if (chain.covers(i, cluster)) {
                    chosen = i;
                }
            }
            const std::size_t pick = chosen.value_or(*first);
            if (previous == pick) {
                placed.segments.back().end = end;
            } else {
                placed.segments.push_back({at, end, span, chain.face(pick), chain.slant(pick)});
            }
            previous = pick;
            at = end;
        }
    }
    return placed;
}

} // namespace engine
