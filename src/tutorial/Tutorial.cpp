/*
 * Runs three scripted boards in turn, from the first tap to the scene change at the end.
 * OnSlotClick filters taps and hands the first of a pair to select and the second to moveTo, which
 * updates the counts and starts coroutines for text, arrows and feedback. NextStep and stepChange
 * slide one board out and the next in, until endTutorial leaves the scene. Because the coroutines
 * overlap with input, three flags hold pillar taps back: animInProgress during a move,
 * boardMoving_ during a slide and leaving_ on the way out.
 */
#include "tutorial/Tutorial.h"

#include "app/LoadingScreen.h"
#include "base/PrefKeys.h"
#include "base/WellKnown.h"
#include "localisation/TextObjectFinder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/tween/ObjectTweens.h"
#include "platform/tween/TweenWait.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/UiTweens.h"
#include "puzzle/ButtonInfo.h"
#include "puzzle/LevelText.h"
#include "story/CutSceneHolders.h"
#include "story/LoadingCover.h"
#include "story/MenuToCutScene.h"

#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace gemsort {
namespace {

// The step whose board holds three pillars and a goal.
constexpr int32_t kSolveStep = 2;
// How far below its place a board waits and sinks, and how long it slides.
constexpr float kBoardAway = -1000;
constexpr float kSlideSeconds = 1.5f;
// How long the pillars of the solved board take to sink out of view.
constexpr float kSinkSeconds = 2;

// Feedback pictures and the timer are scene content the tutorial may lack.
void setShown(const engine::Handle<engine::Object>& object, bool shown) {
    if (engine::Object* target = object.get()) {
        target->setActive(shown);
    }
}

} // namespace

void Tutorial::reflect(engine::Reflector& r) {
    r.field("tutSteps", tutSteps);
    r.field("objsForEnablingAnim", objsForEnablingAnim);
    r.field("step2Arrows", step2Arrows);
    r.field("step3Arrows", step3Arrows);
    r.field("slotNumberSprites", slotNumberSprites);
    r.field("textGUI", textGUI);
    r.field("nextButton", nextButton);
    r.field("AudioClips", AudioClips);
    r.field("AudioSourceToplay", AudioSourceToplay);
    r.field("feedbackStep1", feedbackStep1);
    r.field("feedbackFaderStep1", feedbackFaderStep1);
    r.field("feedbackStep2", feedbackStep2);
    r.field("feedbackFaderStep2_P1", feedbackFaderStep2_P1);
    r.field("feedbackFaderStep2_P2", feedbackFaderStep2_P2);
    r.field("textObjectFinder", textObjectFinder);
    r.field("skipButton", skipButton);
    r.field("Loading", Loading);
    r.operation("OnSlotClick", &Tutorial::OnSlotClick);
    r.operation("CancelClick", &Tutorial::CancelClick);
    r.operation("NextStep", &Tutorial::NextStep);
    r.operation("SkipMainMenu", &Tutorial::SkipMainMenu);
    r.operation("PlaySfxsound", &Tutorial::PlaySfxsound);
}

// Text that does not parse gives an empty list, just like empty text, so a caller cannot tell the
// two apart.
std::vector<int32_t> Tutorial::ConvertStringToIntArray(const std::string& inputStr) {
    if (inputStr.empty()) {
        return {};
    }
    auto parsed = parseIntList(inputStr);
    return parsed ? std::move(parsed.value()) : std::vector<int32_t>{};
}

void Tutorial::start() {
    // A cutscene that led here must not play on over the boards.
    if (engine::Object* left = world().findWithTag(Tags::kCutScene)) {
        world().destroy(left);
    }
    if (LoadingScreen* cover = loadingScreenOf(world(), Loading)) {
        cover->ResetScreen();
    }
    // The finder has to exist before the first setText below, which silently does nothing without
    // one.
    if (!textObjectFinder) {
        textObjectFinder = getComponent<TextObjectFinder>();
    }
    if (!textObjectFinder) {
        textObjectFinder = object().addComponent<TextObjectFinder>();
    }
    for (const auto* arrows : {&step2Arrows, &step3Arrows}) {
        for (const auto& arrow : *arrows) {
            if (arrow) {
                arrow->setEnabled(false);
            }
        }
    }
    currentStep = 0;
    SetupPillars();
    GetGemsFromScene();
    setText(kRestText);
    // Starts the line from invisible so that the fade after it can be seen.
    if (textGUI) {
        textGUI->setAlpha(0);
    }
    fadeText(1, 1);
    setShown(nextButton, false);
    if (!AudioSourceToplay) {
        AudioSourceToplay = getComponent<engine::AudioSource>();
    }
    if (skipButton) {
        skipButton->object().setActive(PrefKeys::showSkip.isPresent(services().prefs));
    }
}

void Tutorial::update() {
    // The preference is set when a first run completes, so Escape does nothing until then. Further
    // presses are absorbed by leaving_ in SkipMainMenu.
    if (PrefKeys::showSkip.isPresent(services().prefs) &&
        engine::InputRouter::of(world()).keyWentDown(engine::Key::Escape)) {
        SkipMainMenu();
    }
}

// Gives null for a step out of range and for an unbound board. stepChange then waits as long as
// the slide would have taken, so the script keeps its timing.
engine::Object* Tutorial::stepBoard(int32_t step) const {
    if (step < 0 || static_cast<size_t>(step) >= tutSteps.size()) {
        return nullptr;
    }
    const engine::ScreenGroup* group = tutSteps[static_cast<size_t>(step)].get();
    return group ? &group->object() : nullptr;
}

void Tutorial::SetupPillars() {
    // Every board is written, not just the current one, so the board left behind becomes invisible
    // and stops taking input.
    for (size_t i = 0; i < tutSteps.size(); ++i) {
        if (engine::ScreenGroup* group = tutSteps[i].get()) {
            const bool current = static_cast<int32_t>(i) == currentStep;
            group->alpha = current ? 1.0f : 0.0f;
            group->interactable = current;
            group->blocksInput = current;
        }
    }
    if (currentStep < 0 || currentStep >= kSteps) {
        return;
    }
    const Board& board = kBoards[static_cast<size_t>(currentStep)];
    slots = board.pillars;
    // Step 2 gives {3, 0, 0} with the goal {0, 1, 2}. The earlier boards have an empty goal, and
    // moveTo compares against it in step 2 only.
    curState = ConvertStringToIntArray(board.start);
    endState = ConvertStringToIntArray(board.goal);
    engine::Object* holder = stepBoard(currentStep);
    if (!holder) {
        services().log.line("tutorial: step " + std::to_string(currentStep) + " has no board");
        uiSlots_.clear();
        return;
    }
    // A failed binding is logged and the step carries on, hints included.
    if (auto bound = bindPillars(*holder, slots); !bound) {
        services().log.line("tutorial: step " + std::to_string(currentStep) + ": " + bound.error());
    }
    showHints(true);
}

void Tutorial::showHints(bool shown) {
    for (const auto& animator : objsForEnablingAnim) {
        if (animator) {
            animator->setBool("Show_ArrowLeft", shown);
        }
    }
}

void Tutorial::GetGemsFromScene() {
    PillarDriver::GetGemsFromScene();
    showCounts();
}

void Tutorial::setText(const char* id) {
    if (textGUI && textObjectFinder) {
        textGUI->text = textObjectFinder->getValue(id);
    }
}

void Tutorial::fadeText(float alpha, float seconds) {
    if (textGUI) {
        engine::fade(*textGUI, alpha, seconds);
    }
}

// Takes two seconds, swapping the text while it is invisible. Callers start it as a routine and
// carry on, so the board can change before the new line is readable.
engine::Routine Tutorial::changeText(const char* id) {
    if (!textGUI) {
        co_return;
    }
    co_await engine::waitForTween(engine::fade(*textGUI, 0, 1));
    setText(id);
    co_await engine::waitForTween(engine::fade(*textGUI, 1, 1));
}

engine::Routine Tutorial::holdText(float seconds) {
    // The line stays exactly as it is; only time passes.
    co_await engine::seconds(seconds);
}

void Tutorial::showArrows(const std::vector<engine::Handle<engine::Image>>& arrows,
                          std::initializer_list<size_t> shown, std::initializer_list<size_t> hidden) {
    // Hiding comes first, so an index named in both lists ends up shown. Indices beyond the vector
    // and unbound arrows are skipped, which lets a scene have fewer arrows.
    for (const auto& [indices, enabled] : {std::pair{hidden, false}, std::pair{shown, true}}) {
        for (const size_t i : indices) {
            if (i < arrows.size() && arrows[i]) {
                arrows[i]->setEnabled(enabled);
            }
        }
    }
}

void Tutorial::PlaySfxsound(int clip) {
    engine::AudioSource* player = AudioSourceToplay.get();
    // The clip number can come straight from a scene control, so it is checked before it is used
    // as an index.
    if (!player || clip < 0 || static_cast<size_t>(clip) >= AudioClips.size()) {
        return;
    }
    player->setClip(AudioClips[static_cast<size_t>(clip)].shared());
    player->setVolume(clip == kStepSound ? 0.5f : 1.0f);
    player->play();
}

void Tutorial::playPillarSound(PillarSound sound) {
    switch (sound) {
    case PillarSound::Lit:
        PlaySfxsound(kPillarLitSound);
        break;
    case PillarSound::GemJumps:
        PlaySfxsound(kGemJumpSound);
        break;
    case PillarSound::GemLands:
        break;
    case PillarSound::Shakes:
        PlaySfxsound(kShakeSound);
        break;
    }
}

void Tutorial::OnSlotClick(int slotNum) {
    if (leaving_ || boardMoving_ || !isPillar(slotNum)) {
        return;
    }
    // The first tap of a pair must be pillar 0, where each board's gems start. animInProgress also
    // refuses second taps while a move's script runs.
    if ((prevSlot == -1 && slotNum != 0) || animInProgress) {
        return;
    }
    // Forces the order of the two moves in step 2. movesCount is 1 after the first selection, so
    // the target must be pillar 1; it is 2 after the second, so the target must be pillar 2. The
    // counts go {3, 0, 0}, {2, 1, 0}, {0, 1, 2}, which is the goal.
    if (currentStep == kSolveStep &&
        ((slotNum == 2 && movesCount == 1) || (slotNum == 1 && movesCount == 2))) {
        return;
    }
    if (prevSlot == -1) {
        select(slotNum);
        return;
    }
    if (slotNum != prevSlot) {
        if (engine::Object* glow = pillar(slotNum)->pillarDestGlow.get()) {
            if (auto* image = glow->getComponent<engine::Image>()) {
                engine::fade(*image, 1, 0.5f);
            }
        }
    }
    // Step 0 has a single pillar and no move; it ends through CancelClick.
    if (currentStep >= 1) {
        moveTo(slotNum);
    }
}

void Tutorial::select(int slotNum) {
    prevSlot = slotNum;
    SelectPillarAnim(slotNum);
    if (currentStep == 0) {
        startRoutine(changeText(kLiftedText));
    } else if (currentStep == 1) {
        // The arrows turn to the destination as its instruction comes up.
        startRoutine([](Tutorial* tutorial, int s) -> engine::Routine {
            if (tutorial->textGUI) {
                co_await engine::waitForTween(engine::fade(*tutorial->textGUI, 0, 1));
            }
            tutorial->setText(kChooseTargetText);
            // A move made before the line changed leaves nothing to point at.
            if (tutorial->prevSlot == s) {
                showArrows(tutorial->step2Arrows, {1}, {static_cast<size_t>(s)});
            }
            tutorial->fadeText(1, 1);
        }(this, slotNum));
        // Arrow 0 pointed at the pillar just chosen.
        showArrows(step2Arrows, {}, {0});
    } else if (movesCount == 0) {
        // From here on only step 2 is left. Arrow 1 points at the first target, and the next
        // branch shows arrow 2 for the second.
        showArrows(step3Arrows, {1}, {0, 2});
        startRoutine(changeText(kChooseTargetText));
        // OnSlotClick reads this count to decide which target it refuses, so it must change with
        // each selection.
        movesCount = 1;
    } else if (movesCount == 1) {
        showArrows(step3Arrows, {2}, {0, 1});
        startRoutine(changeText(kSecondTargetText));
        movesCount = 2;
    } else {
        ++movesCount;
    }
    PlaySfxsound(kSelectSound);
}

void Tutorial::moveTo(int slotNum) {
    const int a = prevSlot;
    const int b = slotNum;
    // Cleared before the gems start moving, because EndPillarAnimation waits for it to become
    // true. A value left over from an earlier move would let the pillars sink too soon.
    animationCompleted_ = false;
    // A refused move returns before prevSlot changes, so the pillar stays selected and another
    // target can be tapped. Tapping the selected pillar again ends here too.
    if (!isPillar(a) || curState[static_cast<size_t>(a)] == 0 || b == a) {
        return;
    }
    const int carried = std::abs(b - a);
    // The source must hold all the gems the distance asks for, which keeps counts from going
    // negative: pillar 0 to pillar 2 needs two.
    if (curState[static_cast<size_t>(a)] < carried) {
        return;
    }
    PlaySfxsound(kSelectSound);
    // Makes the next tap a selection again, and tells the text routine begun in select that the
    // move has already been made.
    prevSlot = -1;
    // Reopened by firstMoveScript, or by stepChange once the next board has arrived.
    animInProgress = true;
    if (currentStep < kSolveStep) {
        // The object is passed as a parameter because a coroutine keeps its parameters in its own
        // frame, whereas lambda captures would be gone with the temporary closure at the first
        // suspension. Either branch waits two seconds before the step ends.
        startRoutine([](Tutorial* tutorial) -> engine::Routine {
            if (engine::Object* timer = tutorial->nextButton.get()) {
                co_await engine::waitForTween(engine::moveWorldX(*timer, 0, 2));
            } else {
                co_await engine::seconds(2);
            }
            tutorial->NextStep();
        }(this));
    }
    // The counts change at once, ahead of the animation, so the labels and the goal check below
    // already see the finished move.
    curState[static_cast<size_t>(a)] -= carried;
    curState[static_cast<size_t>(b)] += carried;
    MoveGemsAnim(a, b, carried);
    showCount(a);
    showCount(b);
    if (currentStep != kSolveStep) {
        // The one move of the board is made: nothing is left to point at.
        showArrows(step2Arrows, {}, {0, 1});
        return;
    }
    if (curState == endState) {
        showArrows(step3Arrows, {}, {0, 1, 2});
        startRoutine(solvedScript());
    } else {
        // Arrow 0 comes back only when firstMoveScript lets taps through again.
        showArrows(step3Arrows, {}, {1, 2});
        startRoutine(firstMoveScript());
    }
}

// Holds taps back while the feedback is up, then hands the board back for the second move. Without
// an instruction line the feedback is skipped and taps reopen straight away.
engine::Routine Tutorial::firstMoveScript() {
    if (textGUI) {
        co_await engine::waitForTween(engine::fade(*textGUI, 0, 1));
        setText(kMovedText);
        setShown(feedbackFaderStep1, true);
        setShown(feedbackStep1, true);
        co_await engine::waitForTween(engine::fade(*textGUI, 1, 1));
        co_await holdText(2);
        setShown(feedbackFaderStep1, false);
        setShown(feedbackStep1, false);
        setText(kRestText);
        co_await engine::waitForTween(engine::fade(*textGUI, 1, 1));
    }
    // Without this the player could not select pillar 0 for the second move.
    animInProgress = false;
    showArrows(step3Arrows, {0}, {});
}

// Unlike firstMoveScript it leaves animInProgress set, since no more taps are wanted on a solved
// board. The feedback pictures show even when there is no instruction line.
engine::Routine Tutorial::solvedScript() {
    if (textGUI) {
        co_await engine::waitForTween(engine::fade(*textGUI, 0, 1));
        setText(kMovedText);
        co_await engine::waitForTween(engine::fade(*textGUI, 1, 2));
    }
    for (const auto* shown : {&feedbackFaderStep2_P1, &feedbackFaderStep2_P2, &feedbackStep2}) {
        setShown(*shown, true);
    }
    co_await holdText(2);
    for (const auto* shown : {&feedbackFaderStep2_P1, &feedbackFaderStep2_P2, &feedbackStep2}) {
        setShown(*shown, false);
    }
    setText(kSolvedText);
    co_await EndPillarAnimation();
}

engine::Routine Tutorial::EndPillarAnimation() {
    // The text script and the gem animation run side by side and either may finish first, so this
    // checks once a frame until the gems are done.
    while (!animationCompleted_) {
        co_await engine::nextFrame();
    }
    sinkPillars(kSinkSeconds);
    // Waits exactly as long as the sinking takes, so the board slides away only after the pillars
    // have gone.
    co_await engine::seconds(kSinkSeconds);
    PlaySfxsound(kStepSound);
    NextStep();
}

void Tutorial::CancelClick() {
    if (currentStep != 0 || boardMoving_) {
        return;
    }
    ResetPillarAnim(0, false);
    // Only lifted gems end the step; with nothing selected the pillar is merely reset. The check
    // has to come before prevSlot is cleared.
    if (prevSlot != -1) {
        NextStep();
    }
    // A selection carried over would make the first tap on the next board count as a target.
    prevSlot = -1;
}

void Tutorial::NextStep() {
    // Ignores repeated calls, whether from the timer, the scripts or a scene control, so that one
    // slide advances currentStep by one.
    if (boardMoving_ || currentStep >= kSteps) {
        return;
    }
    boardMoving_ = true;
    // The board leaving takes its hints with it.
    showHints(false);
    PlaySfxsound(kStepSound);
    startRoutine(stepChange());
}

engine::Routine Tutorial::stepChange() {
    if (engine::Object* leaving = stepBoard(currentStep)) {
        co_await engine::waitForTween(engine::moveLocalY(*leaving, kBoardAway, kSlideSeconds));
    } else {
        co_await engine::seconds(kSlideSeconds);
    }
    // The old board's gems are dropped before GetGemsFromScene collects those of the new one.
    pillarGemGlows_.clear();
    pillarGems_.clear();
    ++currentStep;
    setShown(nextButton, false);
    // boardMoving_ stays set on this path, so later calls to NextStep are ignored while the scene
    // is being left.
    if (currentStep == kSteps) {
        endTutorial();
        co_return;
    }
    // The one-second fade ends within the 1.5 s slide, so the text set after the slide changes
    // while it is invisible.
    fadeText(0, 1);
    SetupPillars();
    GetGemsFromScene();
    if (engine::Object* arriving = stepBoard(currentStep)) {
        co_await engine::waitForTween(engine::moveLocalY(*arriving, 0, kSlideSeconds));
    } else {
        co_await engine::seconds(kSlideSeconds);
    }
    boardMoving_ = false;
    // Step 0 does not pass through here, so the choice is between the arrows of steps 1 and 2.
    // Both sets begin with the arrow at pillar 0.
    showArrows(currentStep == kSolveStep ? step3Arrows : step2Arrows, {0}, {});
    // The move that ended step 1 left this set; taps on the new board need it cleared.
    animInProgress = false;
    setText(kRestText);
    fadeText(1, 1);
}

void Tutorial::endTutorial() {
    leaving_ = true;
    engine::PreferenceStore& prefs = services().prefs;
    // Tested before it is set further down; the other way round, a first run would look like a
    // later one and miss the cutscene.
    if (PrefKeys::showSkip.isPresent(prefs)) {
        world().loadSceneAsync(Scenes::kMainMenu);
        return;
    }
    PrefKeys::CutSceneName.set(prefs, CutSceneHolders::kPostTutorial);
    PrefKeys::LoadCutScene.set(prefs, 1);
    PrefKeys::showSkip.set(prefs, 1);
    if (auto* launcher = getComponent<MenuToCutScene>()) {
        launcher->CheckForUpdate();
    } else {
        services().log.line("tutorial: no cutscene launcher beside the driver");
    }
    PrefKeys::curMenuScreen.set(prefs, MenuScreens::kLevelSelect);
}

void Tutorial::SkipMainMenu() {
    // Both the skip button and Escape lead here, and the flag keeps a second press from starting
    // another scene load.
    if (leaving_) {
        return;
    }
    leaving_ = true;
    startRoutine(skip());
}

engine::Routine Tutorial::skip() {
    // Stored before the scene changes, so the menu can find it when it loads. The cover is then up
    // for a second before loading begins.
    PrefKeys::curMenuScreen.set(services().prefs, MenuScreens::kSettings);
    if (LoadingScreen* cover = loadingScreenOf(world(), Loading)) {
        cover->LoadScreen();
    }
    co_await engine::seconds(1);
    world().loadSceneAsync(Scenes::kMainMenu);
}

} // namespace gemsort
