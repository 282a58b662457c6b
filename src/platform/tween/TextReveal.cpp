/*
 * Builds the texts between an old and a new one. The constructor splits both into pieces once;
 * stepAt turns progress into a number of revealed characters, and at assembles the string for that
 * number from the two lists.
 */
#include "platform/tween/TextReveal.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

int visibleCount(const std::vector<TextPiece>& pieces) {
    return static_cast<int>(
        std::count_if(pieces.begin(), pieces.end(), [](const TextPiece& p) { return !p.tag; }));
}

// Appends every tag of `text` and those of its characters whose index
// `keep` accepts.
template <class Keep>
void appendKept(std::string& out, const std::string& text, const std::vector<TextPiece>& pieces, Keep keep) {
    int index = 0;
    for (const TextPiece& piece : pieces) {
        if (piece.tag || keep(index)) {
            out.append(text, piece.begin, piece.end - piece.begin);
        }
        index += piece.tag ? 0 : 1;
    }
}

} // namespace

// The pieces are byte offsets into the stored copies, not the arguments. The longer text sets the
// steps: "cat" to "horse" takes 5.
TextReveal::TextReveal(std::string from, std::string to, bool richText)
    : from_(std::move(from)), to_(std::move(to)), fromPieces_(splitText(from_, richText)),
      toPieces_(splitText(to_, richText)),
      steps_(std::max(visibleCount(fromPieces_), visibleCount(toPieces_))) {
}

int TextReveal::stepAt(float progress) const {
    const auto step = std::lround(static_cast<double>(progress) * steps_);
    // Halves round up (0.5 of 5 steps is 3), and eased progress outside 0..1 is held to the ends.
    return static_cast<int>(std::clamp<long>(step, 0, steps_));
}

std::string TextReveal::at(int shown) const {
    if (shown <= 0) {
        return from_;
    }
    if (shown >= steps_) {
        return to_;
    }
    std::string out;
    out.reserve(from_.size() + to_.size());
    // Step 2 from "cat" to "horse" gives "ho" plus "t".
    appendKept(out, to_, toPieces_, [shown](int i) { return i < shown; });
    appendKept(out, from_, fromPieces_, [shown](int i) { return i >= shown; });
    return out;
}

} // namespace engine
