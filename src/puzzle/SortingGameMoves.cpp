/*
 * Turns taps on pillars into moves. The first tap is remembered in prevSlot_, where -1 means
 * nothing is selected, and the second asks the board for a move between the two. The board's
 * verdict decides which sounds, animations and messages follow. Whatever the verdict, the second
 * tap ends the selection.
 */
#include "platform/services/Services.h"
#include "platform/ui/UiTweens.h"
#include "puzzle/ButtonInfo.h"
#include "puzzle/MovesLeftAnimation.h"
#include "puzzle/SortingGame.h"

namespace gemsort {

void SortingGame::OnSlotClick(int slotNum) {
    if (solved_) {
        return;
    }
    if (!isPillar(slotNum)) {
        services().log.line("tap on pillar " + std::to_string(slotNum) + ", which the board does not have");
        return;
    }
    if (numMoves() <= 0) {
        ShakeFeedbackMessage();
        return;
    }
    if (prevSlot_ == -1) {
        prevSlot_ = slotNum;
        // The tap's tick first, then the sounds of the pillar lighting up.
        playClip(kSelect);
        SelectPillarAnim(slotNum);
        return;
    }
    currentPillarClicked_ = slotNum;
    if (engine::Object* glow = pillar(slotNum)->pillarDestGlow.get()) {
        if (auto* image = glow->getComponent<engine::Image>()) {
            engine::fade(*image, 1, 0.5f);
        }
    }
    moveTo(slotNum);
    prevSlot_ = -1;
    // The solved check comes first, so a last move that also solves the puzzle counts as a win and
    // MovesOver is not started.
    if (!checkEndResult() && numMoves() == 0) {
        startRoutine(MovesOver("Out of moves!", false));
    }
}

void SortingGame::moveTo(int slotNum) {
    const int a = prevSlot_;
    const int b = slotNum;
    // EndStage holds its message back while this flag is set, so it is cleared before a refusal
    // can start one.
    animationCompleted_ = false;
    if (!board_) {
        return;
    }
    // Counted before the attempt, so that the animation gets the number for the board as it stood
    // before the move.
    const auto carried = static_cast<int>(board_->carried(a, b));
    const MoveVerdict verdict = board_->attempt(a, b);
    if (verdict == MoveVerdict::Unplayable) {
        services().log.line("no move from pillar " + std::to_string(a) + " to " + std::to_string(b) +
                            " can be made now");
        return;
    }
    if (verdict == MoveVerdict::Legal) {
        playClip(kSelect);
        MoveGemsAnim(a, b, carried);
        showCount(a);
        showCount(b);
        if (Movesanimation) {
            Movesanimation->MovesLeft = static_cast<float>(numMoves());
            Movesanimation->Animate();
        }
        if (numMovesText) {
            numMovesText->text = std::to_string(numMoves());
        }
        return;
    }
    // Deselected comes here too: it shares the reset and the sound with the refusals but shows no
    // message.
    ResetPillarAnim(a, true);
    ResetPillarAnim(b, true);
    playClip(kRefused);
    if (verdict != MoveVerdict::Deselected) {
        startRoutine(EndStage(std::string(refusalTextId(verdict)), true));
    }
}

void SortingGame::CancelClick() {
    if (prevSlot_ != -1) {
        ResetPillarAnim(prevSlot_, false);
        prevSlot_ = -1;
    }
}

bool SortingGame::checkEndResultWithoutPillaranim() const {
    return board_ && board_->solved();
}

bool SortingGame::checkEndResult() {
    if (!checkEndResultWithoutPillaranim()) {
        return false;
    }
    // From here on OnSlotClick ignores taps.
    solved_ = true;
    startRoutine(EndPillarAnimation());
    return true;
}

} // namespace gemsort
