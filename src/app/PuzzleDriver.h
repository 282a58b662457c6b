#pragma once

#include "platform/audio/ClipAssets.h"
#include "platform/core/Component.h"

#include <vector>

namespace gemsort {

// What the shell sees of the puzzle driver: its clip list, from which the
// pause and button sounds come (entries named by PuzzleSound). The driver
// derives from it, so the shell plays those sounds without knowing the puzzle.
class PuzzleDriver : public engine::Component {
public:
    // The puzzle's sounds, by PuzzleSound entry.
    std::vector<engine::ClipAsset> AudioClips;
};

} // namespace gemsort
