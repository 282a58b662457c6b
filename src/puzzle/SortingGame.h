#pragma once

#include "base/LevelDatabase.h"
#include "base/PuzzleSound.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Result.h"
#include "platform/core/Routine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenGroup.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "puzzle/BoardModel.h"
#include "puzzle/LevelRecord.h"
#include "puzzle/LevelText.h"
#include "puzzle/PillarDriver.h"
#include "puzzle/VillageBG_Materials.h"
#include "story/CutSceneManager.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gemsort {

class ButtonInfo;
class MovesLeftAnimation;
class SoundManager;

// The puzzle driver on the puzzle scene's "Sorting Game Script": builds the
// board of the chosen level from its record and its layout, turns pillar taps
// into moves of the board model, and shows every change on the layout's
// pillars and gems.
class SortingGame : public engine::Behaviour<SortingGame, PillarDriver> {
public:
    static constexpr const char* kTypeName = "SortingGame";

    // The puzzle that shows the one-way path overlay every time.
    static constexpr int32_t kUniTutorialPuzzle = 36;
    // The hint overlay's pointing hand, by its path in the overlay; its
    // rectangle's pivot is its fingertip.
    static constexpr const char* kHintHand = "Hand";
    // The control that closes an overlay, by its path in the overlay.
    static constexpr const char* kOverlayClose = "Card/GotIt";
    // Boards the hint's search may look at before it settles for any pillar
    // a move can leave: plenty for the first puzzles, quick at a start.
    static constexpr int64_t kHintSearchCap = 200'000;
    // A pillar's focus ring round the pillar, as a share of its size: clear
    // of its sides and its lifted gems.
    static constexpr float kPillarRingWidth = 1.3f;
    static constexpr float kPillarRingHeight = 1.1f;
    // The count picture's least size, as a share of its pillar's width: its
    // numeral (three eighths of the picture) stays readable when the board
    // is shown small.
    static constexpr float kCountShare = 0.6f;
    // How far the feedback banner slides down as it comes in; it waits so
    // far above the place under the goal picture where it is read.
    static constexpr float kBannerSlide = 210;

    // --- Scene objects, bound in the scene.
    // The layouts are first made under it; its parent takes the overlays.
    engine::Handle<engine::ScreenGroup> gameplayCanvas;
    engine::Handle<engine::Object> puzzleParent;
    engine::Handle<engine::Object> winConditionContainer;
    engine::Handle<engine::Text> puzzleNumber;
    engine::Handle<engine::Text> numMovesText;
    // One look per village, by village index.
    std::vector<VillageBG_Materials> bgElementsMaterials;
    // Full-screen fade covering the board while it is built or left.
    engine::Handle<engine::Image> FadingObject;
    // The in-puzzle hint overlay, shown once.
    engine::Handle<engine::Object> UItutorial;
    // The overlay of the puzzle with level index kUniTutorialPuzzle.
    engine::Handle<engine::Object> UniTutorial;
    engine::Handle<MovesLeftAnimation> Movesanimation;
    // The feedback banner; a child carries its localised text.
    engine::Handle<engine::Object> feedbackText;
    // The out-of-moves popup.
    engine::Handle<engine::Object> OutOfMoves;
    // Dims the board under the out-of-moves popup once it is shown.
    engine::Handle<engine::ScreenGroup> outOfMovesDim;
    // Hold the level-complete image and text.
    engine::Handle<engine::Object> EndLevel_ScreenFader;
    engine::Handle<engine::Object> EndLevel_ScreenFaderText;
    // The backdrop dressed for the village.
    engine::Handle<engine::Image> bgSky;
    std::vector<engine::Handle<engine::Image>> bgCloud1;
    std::vector<engine::Handle<engine::Image>> fgCloud1;
    // The pause popup.
    engine::Handle<engine::ScreenGroup> PauseMenu;
    // The cutscene template copied to play a story cutscene here.
    engine::Handle<CutSceneManager> LoadCutScene;
    // The copy that plays.
    engine::Handle<engine::Object> Cutscene;
    // Set while a story cutscene started here plays over the puzzle, so that
    // neither the back keys nor going to the background pause the puzzle
    // under it.
    bool CutSceneStarted = false;
    // The controls the board keeps clear of, on every screen shape (the goal
    // picture's holder, the gauge, the level plate, the buttons).
    ObjectList boardClearOf;
    // The scene's canvas: it keeps its height on a landscape screen, as the
    // scene sets it, and its width on a portrait one, where the height
    // would leave the popups and panels no room across.
    engine::Handle<engine::CanvasScaler> canvasScaler;
    // The village's scenery, drawn for a landscape screen: it is enlarged to
    // cover a screen of another shape.
    engine::Handle<engine::Object> backdrop;
    // The how-to-play panel's close control: the back keys press it while
    // the panel is open, rather than pausing under it.
    engine::Handle<engine::Object> howToPlayClose;
    // The ring drawn round the pillar the keys have selected; the generated
    // layouts have none of their own.
    engine::Asset<engine::Sprite> pillarRing;

    // --- The board, as the board model holds it; empty until a level is read.
    int32_t slots() const;
    const IntList& startState() const;
    const IntList& curState() const;
    const IntList& endState() const;
    // Entry [a][b]: gems one move carries from pillar a to pillar b, 0 for none.
    const IntMatrix& pathMatrix() const;
    int32_t maxMoves() const;
    // Moves left; starts at the limit.
    int32_t numMoves() const;
    // maxMoves entries; entry k is the (k+1)-th legal move, (0, 0) until made.
    const std::vector<Move>& movesPlayed() const;
    // Name of the board layout; the board and its goal picture are the
    // resources named after it.
    const std::string& pattern() const { return pattern_; }

    // --- Where play is.
    // Pillar chosen by the first tap of a pair; -1 for none.
    int32_t prevSlot() const { return prevSlot_; }
    // Destination of the most recent second tap.
    int32_t CurrentPillarClicked() const { return currentPillarClicked_; }
    // A feedback banner or the out-of-moves popup is on screen or moving.
    bool PopupAnim() const { return popupAnim_; }
    // Set once the level-complete display has ended: the game is leaving and
    // sending the application to the background no longer pauses it.
    bool gameEnded() const { return gameEnded_; }

    // --- Made when the board is built.
    engine::Object* slotsCanvas() const { return slotsCanvas_.get(); }
    engine::Object* winConditionCanvas() const { return winConditionCanvas_.get(); }

    // --- Operations the scene's controls and listeners call.
    // A tap on a pillar: selects it, or tries the move onto it.
    void OnSlotClick(int slotNum) override;
    // Drops the selection, if any.
    void CancelClick();
    void ArrowsAnim(bool toPlay);
    // Opens the pause popup and freezes the game, or closes it and lets the
    // game run on (the back, home and menu keys, and the popup's buttons).
    void PauseToggle();
    // Restarts the puzzle by loading its scene again.
    void ResetPuzzle();
    // Leaves for the menu at once.
    void QuitToMenu();

    // --- Steps of play that tests drive on their own.
    // Reads the chosen level's record into the board. On a missing row, a
    // column of the wrong kind or a malformed text the board stays as it was
    // and the reason names the level and column.
    engine::Result<void> ReadLevelDetails();
    // Whether the board is solved.
    bool checkEndResultWithoutPillaranim() const;
    // Gives the village's materials to the backdrop.
    void SetupVillageAssets();
    // Records the success and shows the level-complete display.
    void ShowLevelComplete();
    // After the level-complete display: the story cutscene this puzzle owes,
    // or back to the level map.
    void CheckLoading();
    // The arrow parameter of a path piece, from its name; empty for none.
    static std::string GetAnimParameter(const engine::Object& gameObject);
    // The names of the first three villages, by village index; empty for
    // the others, which nothing here needs to name.
    static std::string GetVillageName(int villageNum);

    void reflect(engine::Reflector& r) override;

protected:
    const IntList& pillarCounts() const override { return curState(); }
    void playPillarSound(PillarSound sound) override;
    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;

private:
    // --- Level record and board build (SortingGameBuild.cpp).
    // A reader positioned before the row of level `puzzleNum` + 1. Without an
    // open connection it yields no row and says why.
    LevelStatement GetLevelDetails();
    // Builds the board of the chosen level. A level that cannot be built is
    // logged and the player goes back to the level map.
    void InitPuzzle();
    // Logs why the level cannot be played and goes back to the level map.
    void abandonLevel(const std::string& why);
    // The pillar the first move of a shortest solution taps; without one in
    // reach, the first pillar a move can leave.
    int pillarToTap() const;
    // Puts the fingertip of the hint's hand on pillar `slotNum`, where its
    // gems sit; false, with a log line, for a hint without a hand.
    bool pointHintAt(engine::Object& hint, int slotNum);
    // Fits the board into the room the controls leave on this screen, and
    // keeps the hint's hand on its pillar as the board moves.
    void fitBoard();
    // Puts the waiting feedback banner where it slides in to just under the
    // goal picture, which it must not cover.
    void placeBanner();
    // Logs which puzzle the player opened: the number shown, its village and
    // its board, so a report from a player can be traced to its level.
    void logStart();
    // Copies a board layout resource under gameplayCanvas, then under `home`.
    engine::Object* placeLayout(const std::string& path, engine::Object* home);
    // Enlarges a pillar's count picture to its least size, about its middle.
    void enlargeCount(ButtonInfo& info);
    // Gives a pillar its focus ring, a picture round it shown while the keys
    // have it selected.
    void ringPillar(engine::Object& pillar);
    // Fails when a pillar lacks gems for its counts.
    engine::Result<void> checkGems() const;

    // --- Taps and moves (SortingGameMoves.cpp).
    // Tries the move from the selected pillar onto `slotNum`.
    void moveTo(int slotNum);
    // Whether the board is solved; when it is, the success animation starts.
    bool checkEndResult();

    // --- The success animation (SortingGameAnimation.cpp).
    engine::Routine EndPillarAnimation();

    // --- Outcomes (SortingGameOutcome.cpp).
    // A tap with no moves left: shakes the out-of-moves popup.
    void ShakeFeedbackMessage();
    engine::Routine EndStage(std::string Text, bool reset);
    engine::Routine ShowFeedbackMessage(std::string feedbackString, bool reset);
    engine::Routine MovesOver(std::string Text, bool reset);
    engine::Routine ShowMovesOver(std::string feedbackString, bool reset);
    bool GetSolvedStatusInPrefs(int level) const;
    // Plays a story cutscene in place of the puzzle screen.
    void StartCutScene(const std::string& CutSceneToLoad);
    // Fades the music out and loads the menu, which opens on the level map.
    void returnToMap();

    // --- Pause (SortingGamePause.cpp).
    // Presses the close control of what lies on top of the board, an
    // overlay, then the how-to-play panel; false when none is open.
    bool closeTopPanel();
    // Shows the pause popup, stops game time and holds the music, with the
    // pause sound.
    void pauseGame();

    // --- Sounds (SortingGame.cpp).
    // Entry `entry` of AudioClips through one of the sound manager's ways of
    // playing: pooled, first priority, last priority.
    void playClipWith(void (SoundManager::*play)(std::shared_ptr<const engine::AudioClip>),
                      PuzzleSound entry);
    // Pooled, each in its turn (SortingGame.cpp).
    void playClip(PuzzleSound entry);
    void takeSoundTurn(PuzzleSound entry);
    engine::Routine soundTurns();
    void playClipLast(PuzzleSound entry);
    void playClipFirst(PuzzleSound entry);
    SoundManager* soundManager();

    // The one store of the board: counts, moves left and the move log.
    std::optional<BoardModel> board_;
    std::string pattern_;
    int32_t prevSlot_ = -1;
    int32_t currentPillarClicked_ = 0;
    bool popupAnim_ = false;
    bool gameEnded_ = false;
    // Set while the application is away after this puzzle silenced every
    // sound for it, so that coming back lifts only its own silence.
    bool awayHold_ = false;
    // Set by the winning move: later taps are ignored, so the recorded
    // result stays the one the player reached.
    bool solved_ = false;
    // From the moment the feedback banner starts coming in until it is back.
    bool bannerOut_ = false;

    engine::Handle<engine::Object> slotsCanvas_;
    engine::Handle<engine::Object> winConditionCanvas_;
    // The hint shown over this board, and the pillar its hand points at.
    engine::Handle<engine::Object> hint_;
    int hintPillar_ = 0;
    // The one-way lesson's overlay shown over this board.
    engine::Handle<engine::Object> oneWay_;
    // The canvas's match on a landscape screen, as the scene sets it.
    std::optional<float> landscapeMatch_;
    engine::Handle<SoundManager> manageSound_;
    // The pooled sound whose turn it is, those waiting for theirs, and the
    // routine that gives them their turns.
    PuzzleSound turnEntry_ = kRefused;
    std::deque<PuzzleSound> waitingSounds_;
    engine::RoutineHandle soundTurns_;
};

} // namespace gemsort
