#pragma once

#include "platform/tween/TextPieces.h"

#include <string>
#include <vector>

namespace engine {

// The texts between an old text and a new one, revealed character by
// character from the left: step k shows the first k characters of the new
// text followed by the old text from its (k+1)-th character on. No
// character is ever scrambled or split. With rich text, tags count as no
// character and every tag of both texts stays in place, so each step is
// well-formed markup.
class TextReveal {
public:
    TextReveal() = default;
    TextReveal(std::string from, std::string to, bool richText);

    // The number of steps from the old text (0) to the new one.
    int steps() const { return steps_; }
    // The step a linear progress in 0..1 reaches (rounded to the nearest).
    int stepAt(float progress) const;
    // Step `shown`: the old text at 0 or below, the new one at steps() or above.
    std::string at(int shown) const;

private:
    std::string from_;
    std::string to_;
    std::vector<TextPiece> fromPieces_;
    std::vector<TextPiece> toPieces_;
    int steps_ = 0;
};

} // namespace engine
