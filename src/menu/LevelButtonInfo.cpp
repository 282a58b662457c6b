/*
 * Carries one level button of the map from stored progress to the launch of its puzzle. SetupLevel
 * reads the progress keys and shows one of three looks. A new solve starts at WaterFlowAnim, whose
 * finished tween calls AnimateTheMap, which in turn starts the delayed ShowScenery. A tap passes
 * through OnButtonClick, LaunchLevel and Launch, with the chosen puzzle handed on in
 * MainMenuManager's static fields. Deferred callbacks capture a Handle and not the bare pointer,
 * and do nothing if it gives null when they fire.
 */
#include "menu/LevelButtonInfo.h"

#include "app/LoadingScreen.h"
#include "audio/UIOptions.h"
#include "base/PrefKeys.h"
#include "base/WellKnown.h"
#include "menu/FogOfWar.h"
#include "menu/MainMenuManager.h"
#include "menu/MaskAnimater.h"
#include "menu/ScrollPositionFinder.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/data/PreferenceStore.h"
#include "platform/services/Services.h"
#include "platform/tween/ObjectTweens.h"
#include "platform/tween/SceneTween.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "story/CutSceneHolders.h"
#include "story/LoadingCover.h"
#include "story/MenuToCutScene.h"

#include <string>

namespace gemsort {
namespace {

// A null handle is skipped, so a button may lack some of its pictures or texts.
template <class T> void enable(const engine::Handle<T>& handle, bool on) {
    if (T* component = handle.get()) {
        component->setEnabled(on);
    }
}

engine::SceneTween* sceneTweenOf(const engine::Component* component) {
    return component ? component->getComponent<engine::SceneTween>() : nullptr;
}

MaskAnimater* revealOf(const engine::Object* object) {
    return object ? object->getComponent<MaskAnimater>() : nullptr;
}

} // namespace

const std::vector<LevelButtonInfo::VillageCutscene>& LevelButtonInfo::villageCutscenes() {
    static const std::vector<VillageCutscene> table{
        {"Hosapete", 1},    {"Huligi", 2},   {"Sanapur", 3},  {"Anegundi", 4},
        {"Bukkasagara", 5}, {"Ramsagar", 6}, {"Achalpur", 7}, {"Hampi", 8},
    };
    return table;
}

// ContentToControl, isSolved and isUnlocked are not registered: the first is looked up on demand
// and SetupLevel refills the other two from the store.
void LevelButtonInfo::reflect(engine::Reflector& r) {
    r.field("villageNumber", villageNumber);
    r.field("levelNumber", levelNumber);
    r.field("buttonPillar", buttonPillar);
    r.field("buttonGem", buttonGem);
    r.field("arrow", arrow);
    r.field("levelNumText", levelNumText);
    r.field("levelCompleteNumText", levelCompleteNumText);
    r.field("fog", fog);
    r.field("isStartOfVillage", isStartOfVillage);
    r.field("isEndOfVillage", isEndOfVillage);
    r.field("riverFlowObjects", riverFlowObjects);
    r.field("RiverUnlockValue", RiverUnlockValue);
    r.field("BackgroundObjects", BackgroundObjects);
    r.field("BackgroundUnlockValue", BackgroundUnlockValue);
    r.field("unlockConditions", unlockConditions);
    r.field("nextLevelsToUnlock", nextLevelsToUnlock);
    r.field("cutSceneHandler", cutSceneHandler);
    r.field("Loading", Loading);
    r.field("AffectsFogOfWar", AffectsFogOfWar);
    r.field("MultiplierOfEffect", MultiplierOfEffect);
    r.field("TestAnimate", TestAnimate);
    r.field("Timer", Timer);
    r.operation("SetupLevel", &LevelButtonInfo::SetupLevel);
    r.operation("UnlockLevel", &LevelButtonInfo::UnlockLevel);
    r.operation("WaterFlowAnim", &LevelButtonInfo::WaterFlowAnim);
    r.operation("WaterFlowAnim1", &LevelButtonInfo::WaterFlowAnim1);
    r.operation("AnimateTheMap", &LevelButtonInfo::AnimateTheMap);
    r.operation("AnimateTheMapComplete", &LevelButtonInfo::AnimateTheMapComplete);
    r.operation("OnButtonClick", &LevelButtonInfo::OnButtonClick);
}

void LevelButtonInfo::start() {
    loadingScreenOf(world(), Loading);
    if (auto* feedback = getComponent<UIOptions>()) {
        const engine::Handle<LevelButtonInfo> self(this);
        feedback->onInteraction.addListener([self] {
            if (LevelButtonInfo* button = self.get()) {
                button->OnButtonClick();
            }
        });
    }
    // Levels count from 0 in the data and from 1 on screen, so levelNumber 0 shows "1". The label
    // is written only here, so levelNumber has to be set before start runs.
    const std::string label = std::to_string(levelNumber + 1);
    for (engine::Text* text : {levelNumText.get(), levelCompleteNumText.get()}) {
        if (text) {
            text->text = label;
        }
    }
}

void LevelButtonInfo::update() {
    if (TestAnimate) {
        // Cleared before the calls, so setting the flag once gives one run and not one per frame.
        TestAnimate = false;
        WaterFlowAnim();
        AnimateTheMap();
    }
}

engine::Animator* LevelButtonInfo::animator() const {
    return getComponent<engine::Animator>();
}

void LevelButtonInfo::setInteractable(bool on) {
    if (auto* button = getComponent<engine::Button>()) {
        button->setInteractable(on);
    }
}

// The gem, the arrow, the solved number and both animator flags are switched off first, so a
// repeated call carries none of them over from the look shown before.
void LevelButtonInfo::SetupLevel() {
    enable(buttonGem, false);
    enable(arrow, false);
    if (engine::Animator* a = animator()) {
        a->setBool(kIsUnlocked, false);
        a->setBool(kIsSolved, false);
    }
    enable(levelCompleteNumText, false);
    // GetState looks at these two flags and not at the store, so they are refreshed before the
    // switch. A stored value other than 1 counts as not set.
    isSolved = GetSolvedStatusInPrefs(levelNumber) == 1;
    isUnlocked = GetUnlockedStatusInPrefs(levelNumber) == 1;
    switch (GetState()) {
    case State::Locked:
        LockLevel();
        break;
    case State::Unlocked:
        UnlockLevel();
        break;
    case State::Solved:
        SetupSolvedLevel();
        ApplySolvedFog();
        break;
    }
}

LevelButtonInfo::State LevelButtonInfo::GetState() const {
    // Locked wins over solved: solved 1 with unlocked 0 gives Locked, and Solved needs both keys
    // at 1.
    if (!isUnlocked) {
        return State::Locked;
    }
    return isSolved ? State::Solved : State::Unlocked;
}

void LevelButtonInfo::LockLevel() {
    enable(buttonPillar, true);
    enable(levelNumText, true);
    for (const auto& river : riverFlowObjects) {
        if (engine::Image* image = river.get()) {
            // Only the picture's fill is emptied; the end value of its reveal is left to
            // riverReveal.
            image->setFillAmount(0);
        }
    }
    setInteractable(false);
}

// Changes the look and allows the tap, but does not set isUnlocked. A caller that needs GetState
// to agree must set the flag itself or go through SetupLevel.
void LevelButtonInfo::UnlockLevel() {
    if (engine::Image* marker = arrow.get()) {
        marker->setEnabled(true);
        // No starting alpha is set here, so the fade runs to 1 from whatever alpha the arrow has.
        engine::fade(*marker, 1, kArrowFadeSeconds);
    }
    if (engine::Animator* a = animator()) {
        a->setBool(kIsUnlocked, true);
    }
    setInteractable(true);
}

void LevelButtonInfo::SetupSolvedLevel() {
    enable(buttonGem, true);
    enable(levelCompleteNumText, true);
    if (engine::Animator* a = animator()) {
        a->setBool(kIsSolved, true);
    }
    AnimateTheMapComplete();
    // This path does not call playPillarToGem, so the pillar and its number are hidden directly.
    enable(buttonPillar, false);
    enable(levelNumText, false);
}

void LevelButtonInfo::showGem() {
    enable(arrow, false);
    enable(buttonGem, true);
    enable(levelCompleteNumText, true);
}

// The index must be below riverFlowObjects.size(), since it is not checked, but RiverUnlockValue
// may be shorter. With three rivers and two values, river 2 keeps the EndValue its reveal already
// has.
MaskAnimater* LevelButtonInfo::riverReveal(std::size_t i) {
    const engine::Image* river = riverFlowObjects[i].get();
    MaskAnimater* reveal = river ? revealOf(&river->object()) : nullptr;
    if (reveal && i < RiverUnlockValue.size()) {
        reveal->EndValue = RiverUnlockValue[i];
    }
    return reveal;
}

// Pairs by index as riverReveal does, but the target is a scale. An object without a matching
// BackgroundUnlockValue keeps the ScaleToAnimate of its reveal.
MaskAnimater* LevelButtonInfo::sceneryReveal(std::size_t i) {
    MaskAnimater* reveal = revealOf(BackgroundObjects[i].get());
    if (reveal && i < BackgroundUnlockValue.size()) {
        reveal->ScaleToAnimate = BackgroundUnlockValue[i];
    }
    return reveal;
}

// Touches the animator's parameters only; the isUnlocked member stays as it is, so GetState gives
// the same answer before and after.
void LevelButtonInfo::playPillarToGem() const {
    if (engine::Animator* a = animator()) {
        a->setBool(kPillarToGem, true);
        a->setBool(kIsUnlocked, false);
    }
}

// Takes its targets from riverReveal and sceneryReveal just as the animated path does, so both
// paths hand the reveals the same end values. Here Complete stands in for StartAnimate, and Timer
// is not waited for.
void LevelButtonInfo::AnimateTheMapComplete() {
    for (std::size_t i = 0; i < riverFlowObjects.size(); ++i) {
        if (MaskAnimater* reveal = riverReveal(i)) {
            reveal->Complete();
        }
    }
    for (std::size_t i = 0; i < BackgroundObjects.size(); ++i) {
        if (MaskAnimater* reveal = sceneryReveal(i)) {
            reveal->Complete();
        }
    }
    showGem();
}

// The stored width wins; without one, each solved level adds its share. The
// cap holds here too, so repeated set-ups never widen the area past it.
void LevelButtonInfo::ApplySolvedFog() {
    if (!AffectsFogOfWar) {
        // A level that leaves the fog alone also skips the request for the saved scroll position
        // at the end.
        return;
    }
    const engine::World* world = object().world();
    if (!ContentToControl && world) {
        if (const MainMenuManager* manager = MainMenuManager::of(*world)) {
            // Kept in the member, so later set-ups do not need the manager for it.
            ContentToControl = manager->ContentToControl;
        }
    }
    if (auto* area = ContentToControl.get()) {
        // With a stored width, MultiplierOfEffect is not added, so the order in which solved
        // levels are set up does not change the result. Without one, each call adds to the current
        // width: 100 with a multiplier of 0.2 becomes 100.2, while 597.7 would become 597.9 and is
        // held at 597.82.
        setFogWidth(*area, PrefKeys::FogOfWar.isPresent(services().prefs)
                               ? PrefKeys::FogOfWar.get(services().prefs)
                               : grownFogWidth(fogWidth(*area), MultiplierOfEffect));
    }
    if (ScrollPositionFinder* finder = world ? ScrollPositionFinder::ofMap(*world) : nullptr) {
        finder->GetSavedP0sition();
    }
}

int LevelButtonInfo::GetSolvedStatusInPrefs(int level) const {
    return PrefKeys::levelSolved(level).get(services().prefs);
}
int LevelButtonInfo::GetUnlockedStatusInPrefs(int level) const {
    return PrefKeys::levelUnlocked(level).get(services().prefs);
}

// ---- The map animation of a new solve ----------------------------------------

void LevelButtonInfo::WaterFlowAnim() {
    if (engine::SceneTween* flow = sceneTweenOf(buttonPillar.get())) {
        // Drops the listener of an earlier call, which would otherwise run AnimateTheMap twice
        // when the tween ends. Listeners added by other code go too, so they have to be added
        // after this call. If the pillar has no scene tween, AnimateTheMap is not started from
        // here.
        flow->onComplete.removeAllListeners();
        const engine::Handle<LevelButtonInfo> self(this);
        flow->onComplete.addListener([self] {
            if (LevelButtonInfo* button = self.get()) {
                button->AnimateTheMap();
            }
        });
        flow->play();
    }
    if (engine::SceneTween* number = sceneTweenOf(levelNumText.get())) {
        number->play();
    }
}

void LevelButtonInfo::AnimateTheMap() {
    // Started before the rivers, but its first step is a wait of Timer seconds. With the default
    // of 1, the scenery follows the rivers by about a second.
    startRoutine(ShowScenery());
    for (std::size_t i = 0; i < riverFlowObjects.size(); ++i) {
        if (MaskAnimater* reveal = riverReveal(i)) {
            reveal->StartAnimate = true;
        }
    }
    playPillarToGem();
}

engine::Routine LevelButtonInfo::ShowScenery() {
    co_await engine::seconds(Timer);
    for (std::size_t i = 0; i < BackgroundObjects.size(); ++i) {
        // sceneryReveal has already written the target scale when the two lines below start the
        // reveal, so it does not start towards an old one.
        if (MaskAnimater* reveal = sceneryReveal(i)) {
            reveal->StartAnimate = true;
            reveal->AnimateThisObjects();
        }
    }
    showGem();
    co_await engine::nextFrame();
}

// The last puzzle leads on to no river: with none to fill, the rivers count
// as done and only the scenery is waited for.
bool LevelButtonInfo::IsWaterAnimPlaying() const {
    // Only the last entry of each list is examined, so both lists should end with the reveal that
    // finishes last. A last entry without a MaskAnimater counts as still playing, and a caller
    // waiting on it would go on waiting. Before the animation has begun the answer is also true,
    // as long as Finishedanimation is unset. With both lists empty it is false at once.
    if (!riverFlowObjects.empty()) {
        const engine::Image* last = riverFlowObjects.back().get();
        const MaskAnimater* river = last ? revealOf(&last->object()) : nullptr;
        if (!river || !river->Finishedanimation) {
            return true;
        }
    }
    if (BackgroundObjects.empty()) {
        return false;
    }
    const MaskAnimater* scenery = revealOf(BackgroundObjects.back().get());
    return !scenery || !scenery->Finishedanimation;
}

void LevelButtonInfo::WaterFlowAnim1() {
    playPillarToGem();
    // Level index 15, labelled 16, fills its rivers only to 0.7; other levels fill theirs
    // completely.
    const float fill = levelNumber == 15 ? 0.7f : 1.0f;
    if (engine::Image* cover = fog.get()) {
        const engine::Handle<LevelButtonInfo> self(this);
        // The tint's target is the colour the picture already has, so the tween serves as a
        // two-second timer. The fills then take 1.5 seconds and end about 3.5 seconds after the
        // call. Without a fog picture there is no timer, and the rivers are not filled.
        engine::tint(*cover, cover->color, kFogWaitSeconds).onComplete([self, fill] {
            if (LevelButtonInfo* button = self.get()) {
                for (const auto& river : button->riverFlowObjects) {
                    if (engine::Image* image = river.get()) {
                        engine::fillTo(*image, fill, kRiverFillSeconds);
                    }
                }
            }
        });
    }
    showGem();
}

// ---- The tap --------------------------------------------------------------------

void LevelButtonInfo::OnButtonClick() {
    if (MainMenuManager::LevelClicked) {
        return;
    }
    // The flag is static and so shared by the level buttons. It is set before the routine starts,
    // so a second tap during the cover's wait is dropped. This class does not clear it again.
    MainMenuManager::LevelClicked = true;
    startRoutine(LaunchLevel());
}

engine::Routine LevelButtonInfo::LaunchLevel() {
    if (LoadingScreen* cover = Loading.get()) {
        cover->LoadScreen();
    }
    co_await engine::seconds(kCoverSeconds);
    // Both numbers are written before the press starts, because Launch runs from its callback and
    // passes no puzzle number on.
    MainMenuManager::puzzleNum = levelNumber;
    MainMenuManager::mainLevelNum = villageNumber;
    if (ScrollPositionFinder* finder = ScrollPositionFinder::ofMap(world())) {
        finder->rememberPosition();
    }
    const engine::Handle<LevelButtonInfo> self(this);
    // The button shrinks to 0.9 in 0.2 seconds and returns to 1 in another 0.2, and only then does
    // Launch run, about 2.4 seconds after the tap. The second tween is started from the first
    // one's callback, so the two do not compete for the scale.
    engine::scaleTo(object(), kPressScale, kPressSeconds).onComplete([self] {
        if (LevelButtonInfo* pressed = self.get()) {
            engine::scaleTo(pressed->object(), 1, kPressSeconds).onComplete([self] {
                if (LevelButtonInfo* button = self.get()) {
                    button->Launch();
                }
            });
        }
    });
    // The press above has only been started, not waited for, so the menu screen is stored before
    // Launch leaves the map.
    PrefKeys::curMenuScreen.set(services().prefs, MenuScreens::kLevelSelect);
    co_await engine::nextFrame();
}

MenuToCutScene* LevelButtonInfo::cutSceneLauncher() {
    // A successful lookup is kept in the member; a failed one leaves it unset, so the next call
    // tries again and the caller must accept null.
    if (!cutSceneHandler) {
        if (const engine::Object* menu = world().findWithTag(Tags::kMenuManager)) {
            cutSceneHandler = engine::Handle<MenuToCutScene>(menu->getComponent<MenuToCutScene>());
        }
    }
    return cutSceneHandler.get();
}

// A village's first level plays the village's arrival first; the launcher
// then goes on to the puzzle chosen above (or acts on a request already
// stored when the group's name names no village).
void LevelButtonInfo::Launch() {
    engine::PreferenceStore& prefs = services().prefs;
    if (isStartOfVillage) {
        const engine::Object* group = object().parent();
        const std::string name = group ? group->name() : std::string();
        for (const VillageCutscene& entry : villageCutscenes()) {
            // A case-sensitive substring test: a group named "Hampi Levels" matches the entry
            // "Hampi" and asks for cutscene number 8. The first match ends the search.
            if (name.find(entry.village) != std::string::npos) {
                PrefKeys::LoadCutScene.set(prefs, 1);
                PrefKeys::CutSceneName.set(prefs, CutSceneHolders::villageClick(entry.number));
                break;
            }
        }
        // The cutscene request travels through the store and not as an argument, so both keys have
        // to be written before this call.
        if (MenuToCutScene* launcher = cutSceneLauncher()) {
            launcher->CheckForUpdate();
        }
        return;
    }
    if (MainMenuManager* manager = MainMenuManager::of(world())) {
        manager->TurnOffBoth();
    }
    // The scene is the same for whichever level was tapped; the choice itself lies in
    // MainMenuManager's puzzleNum and mainLevelNum.
    world().loadSceneAsync(Scenes::kGameLevel);
}

} // namespace gemsort
