#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenGroup.h"
#include "platform/ui/Text.h"
#include "puzzle/PillarDriver.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioSource;
} // namespace engine

namespace gemsort {

class LoadingScreen;
class TextObjectFinder;

// The scripted tutorial on three small fixed boards: select and put down on
// one pillar, move one gem between two, then solve a board of three. A move
// from pillar a to pillar b carries |b - a| gems; only the pillar the script
// expects may be tapped, the instruction line says what to do and hint
// arrows point at the pillar to tap next. Pillars and gems move as in the
// puzzle. A first run ends in the post-tutorial cutscene, a later one back
// on the menu.
class Tutorial : public engine::Behaviour<Tutorial, PillarDriver> {
public:
    static constexpr const char* kTypeName = "Tutorial";

    // The steps, and one past the last.
    static constexpr int32_t kSteps = 3;
    // Entries of AudioClips the tutorial plays.
    static constexpr int kSelectSound = 1;
    static constexpr int kStepSound = 2;
    static constexpr int kShakeSound = 3;
    static constexpr int kGemJumpSound = 10;
    static constexpr int kPillarLitSound = 11;

    // The instruction texts, by when they show.
    static constexpr const char* kRestText = "294";
    static constexpr const char* kLiftedText = "295";
    static constexpr const char* kChooseTargetText = "296";
    static constexpr const char* kSecondTargetText = "297";
    static constexpr const char* kMovedText = "298";
    static constexpr const char* kSolvedText = "330";
    // Every id the instruction line may show.
    static constexpr std::array<std::string_view, 6> kInstructionIds{
        kRestText, kLiftedText, kChooseTargetText, kSecondTargetText, kMovedText, kSolvedText};

    // One fixed board: its pillars, start counts and goal ("" for none), as
    // integer list texts.
    struct Board {
        int32_t pillars;
        const char* start;
        const char* goal;
    };
    static constexpr std::array<Board, kSteps> kBoards{{{1, "3", ""}, {2, "1,0", ""}, {3, "3,0,0", "0,1,2"}}};

    // --- Scene objects, bound in the scene.
    // The boards of the steps, each a screen group holding its pillar buttons.
    std::vector<engine::Handle<engine::ScreenGroup>> tutSteps;
    // Each gets "Show_ArrowLeft" whenever a step's board is set up.
    std::vector<engine::Handle<engine::Animator>> objsForEnablingAnim;
    // Hint arrows of step 1 (two) and step 2 (three).
    std::vector<engine::Handle<engine::Image>> step2Arrows;
    std::vector<engine::Handle<engine::Image>> step3Arrows;
    // The instruction line.
    engine::Handle<engine::Text> textGUI;
    // Kept hidden; its slide is the 2 s timer of step 1.
    engine::Handle<engine::Object> nextButton;
    // The tutorial's own player; the audio source on its object when unset.
    engine::Handle<engine::AudioSource> AudioSourceToplay;
    // Feedback picture and backdrop after the first move of step 2.
    engine::Handle<engine::Object> feedbackStep1;
    engine::Handle<engine::Object> feedbackFaderStep1;
    // Feedback picture and backdrops after the solving move.
    engine::Handle<engine::Object> feedbackStep2;
    engine::Handle<engine::Object> feedbackFaderStep2_P1;
    engine::Handle<engine::Object> feedbackFaderStep2_P2;
    // Looks texts up by id; one on the driver's object when unset.
    engine::Handle<TextObjectFinder> textObjectFinder;
    // Shown once the tutorial has been completed.
    engine::Handle<engine::Button> skipButton;
    // Shown while skipping; the object "LoadingScreen" when unset.
    engine::Handle<LoadingScreen> Loading;

    // --- Where the tutorial is.
    // 0, 1 or 2; kSteps after the last.
    int32_t currentStep = 0;
    int32_t slots = 0;
    std::vector<int32_t> curState;
    std::vector<int32_t> endState;
    // Selected pillar or -1.
    int32_t prevSlot = -1;
    // Selections made in step 2.
    int32_t movesCount = 0;
    // Taps are ignored while a legal move's script runs.
    bool animInProgress = false;

    // --- Operations of the scene's controls.
    void OnSlotClick(int slotNum) override;
    // Puts the lifted gems of step 0 down, which ends that step.
    void CancelClick();
    // Slides the current board away and goes on to the next step.
    void NextStep();
    // Leaves for the settings screen (the skip button, and Escape once the
    // tutorial has been completed).
    void SkipMainMenu();
    // Entry `clip` of AudioClips on the tutorial's player, at half volume for
    // the step sound.
    void PlaySfxsound(int clip);

    // --- Steps of the tutorial that tests drive on their own.
    // The board of the current step: shown, its pillars bound, its counts set.
    void SetupPillars();
    // Collects the current board's gems and shows its counts.
    void GetGemsFromScene();
    // Parses "3,0,0"; an empty text is an empty list.
    static std::vector<int32_t> ConvertStringToIntArray(const std::string& inputStr);

    void reflect(engine::Reflector& r) override;

protected:
    const IntList& pillarCounts() const override { return curState; }
    void playPillarSound(PillarSound sound) override;
    void start() override;
    void update() override;

private:
    void moveTo(int slotNum);
    // The first tap of a pair.
    void select(int slotNum);
    engine::Object* stepBoard(int32_t step) const;
    // Sets "Show_ArrowLeft" on every animator of objsForEnablingAnim.
    void showHints(bool shown);
    void setText(const char* id);
    void fadeText(float alpha, float seconds);
    // Fades the instruction line out, shows `id` and fades it in.
    engine::Routine changeText(const char* id);
    // Shows the arrows of `arrows` named by `shown`, hides the others it names.
    static void showArrows(const std::vector<engine::Handle<engine::Image>>& arrows,
                           std::initializer_list<size_t> shown, std::initializer_list<size_t> hidden);
    // After a first move of step 2 that does not solve it.
    engine::Routine firstMoveScript();
    // After the solving move: the feedback, then the pillars sink.
    engine::Routine solvedScript();
    engine::Routine EndPillarAnimation();
    engine::Routine stepChange();
    void endTutorial();
    engine::Routine skip();
    // Holds the instruction line as it is for `seconds`.
    engine::Routine holdText(float seconds);

    // A board is sliding between steps: taps wait until it has arrived.
    bool boardMoving_ = false;
    // The player is leaving the tutorial.
    bool leaving_ = false;
};

} // namespace gemsort
