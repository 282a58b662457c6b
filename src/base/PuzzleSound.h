#pragma once

namespace gemsort {

// Entries of the puzzle driver's clip list, by what they are played for. The
// shell and the help panel play some of them too, so they are named here
// rather than in the driver.
enum PuzzleSound : int {
    kRefused = 0,
    kSelect = 1,
    kLevelCompleteShown = 2,
    kPillarShake = 3,
    // The pause popup shown or hidden.
    kPause = 4,
    kFeedbackSlide = 5,
    kLevelComplete = 7,
    // Restart, and the button sound of the shell and the help panel.
    kRestart = 8,
    kNoMovesLeft = 9,
    kGemLands = 10,
    kPillarLit = 11,
    kGemJumps = 12,
};

} // namespace gemsort
