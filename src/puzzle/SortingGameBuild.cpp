/*
 * Reads the chosen level, builds its board on screen and keeps it fitted to the screen. InitPuzzle
 * drives the work: ReadLevelDetails fills board_ and pattern_, placeLayout makes the board and
 * goal from the pattern, and the pillars are bound, ringed and checked before anything is
 * displayed. Errors travel back as results and end in one cleanup followed by abandonLevel.
 * fitBoard then sizes the board and places the banner, and it aims the hint again if one was
 * stored, so it can be repeated when the screen changes.
 */
#include "audio/SoundManager.h"
#include "base/LevelSelection.h"
#include "base/PrefKeys.h"
#include "base/WellKnown.h"
#include "platform/core/World.h"
#include "platform/data/Prefabs.h"
#include "platform/services/Services.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiTweens.h"
#include "puzzle/BoardFit.h"
#include "puzzle/ButtonInfo.h"
#include "puzzle/MovesLeftAnimation.h"
#include "puzzle/Solver.h"
#include "puzzle/SortingGame.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace gemsort {
namespace {

// Fades the image of a full-screen fader, ending any fade it is in first.
void refade(engine::Image* fader, float alpha, float seconds) {
    if (fader) {
        engine::completeTweens(*fader);
        engine::fade(*fader, alpha, seconds);
    }
}

int64_t chosenLevelId() {
    // Level ids count from 1 while puzzleNum counts from 0; the cast comes first so that the
    // addition is done in 64 bits.
    return static_cast<int64_t>(LevelSelection::puzzleNum) + 1;
}

} // namespace

LevelStatement SortingGame::GetLevelDetails() {
    if (!LevelSelection::dbconn) {
        // A missing connection still yields a statement, one made from the error text, so
        // ReadLevelDetails has a single path to follow.
        return LevelStatement("the level database is not open");
    }
    return LevelSelection::dbconn->selectLevel(chosenLevelId());
}

engine::Result<void> SortingGame::ReadLevelDetails() {
    auto reader = GetLevelDetails();
    auto read = readLevelRecord(reader, chosenLevelId());
    // Closed before the result is examined, so a failed read closes it too.
    reader.close();
    if (!read) {
        return engine::fail(read.error());
    }
    LevelRecord& record = read.value();
    // Reached only after a good read, so a failure leaves board_ and pattern_ as they were.
    board_.emplace(record.puzzle);
    pattern_ = std::move(record.pattern);
    return {};
}

void SortingGame::abandonLevel(const std::string& why) {
    services().log.line(why);
    PrefKeys::curMenuScreen.set(services().prefs, MenuScreens::kLevelSelect);
    world().loadScene(Scenes::kMainMenu);
}

engine::Object* SortingGame::placeLayout(const std::string& path, engine::Object* home) {
    // A path without a layout gives null, and InitPuzzle turns that into the "no board layout"
    // error.
    const auto layout = services().prefabs.load(path);
    if (!layout) {
        return nullptr;
    }
    engine::Object* canvas = gameplayCanvas ? &gameplayCanvas->object() : nullptr;
    engine::Object* copy = world().instantiate(*layout, canvas);
    if (home) {
        copy->setParent(home, false);
    }
    copy->rect().anchorMin = {0.5f, 0.5f};
    copy->rect().anchorMax = {0.5f, 0.5f};
    return copy;
}

// Widens a count picture that is narrower than its share of the pillar, keeping its proportions
// and its centre. If the least width is 60, a picture of 40 by 50 becomes 60 by 75. Wider pictures
// are left alone, and a width of 0 is skipped because it is the divisor.
void SortingGame::enlargeCount(ButtonInfo& info) {
    engine::Image* count = info.numberSprite.get();
    if (!count) {
        return;
    }
    engine::Object& picture = count->object();
    const float least = info.object().size().x * kCountShare;
    const engine::Vec2 size = picture.size();
    if (size.x < least && size.x > 0) {
        const auto corners = picture.worldCorners();
        // Corners 0 and 2 lie opposite each other, so their average is the centre. Resizing may
        // move that centre, so it is measured again and the difference taken off: a centre that
        // went from x 100 to 110 moves the picture back by 10.
        const engine::Vec3 middle{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0};
        picture.setSize({least, size.y * least / size.x});
        const auto grown = picture.worldCorners();
        const engine::Vec3 at = picture.worldPosition();
        picture.setWorldPosition({at.x + middle.x - (grown[0].x + grown[2].x) / 2,
                                  at.y + middle.y - (grown[0].y + grown[2].y) / 2, at.z});
    }
}

// A pillar that already has a FocusRing is left as it is, so calling this again does not stack
// rings; without a ring sprite no pillar gets one.
void SortingGame::ringPillar(engine::Object& pillar) {
    if (pillarRing.name().empty() || pillar.getComponent<engine::FocusRing>()) {
        return;
    }
    engine::Object* ring = world().createObject("FocusRing", &pillar);
    ring->rect().anchorMin = {0.5f, 0.5f};
    ring->rect().anchorMax = {0.5f, 0.5f};
    ring->rect().pivot = {0.5f, 0.5f};
    ring->rect().anchoredPosition = {0, 0};
    ring->setSize({pillar.size().x * kPillarRingWidth, pillar.size().y * kPillarRingHeight});
    auto* picture = ring->addComponent<engine::Image>();
    picture->sprite = pillarRing;
    // The ring lies over the pillar as its child, so it must not catch the taps meant for the
    // pillar's button.
    picture->raycastTarget = false;
    // Starts hidden; the FocusRing component keeps a handle to it.
    ring->setActive(false);
    pillar.addComponent<engine::FocusRing>()->ring = ring->handle();
}

engine::Result<void> SortingGame::checkGems() const {
    for (int s = 0; s < slots(); ++s) {
        const auto index = static_cast<size_t>(s);
        const size_t needed = static_cast<size_t>(std::max(startState()[index], endState()[index]));
        // A gem is of use only with its glow, so the shorter list sets the limit: 4 gems with 3
        // glows make 3 pairs, too few for a pillar that ends with 4.
        const size_t pairs = std::min(pillarGems_[index].size(), pillarGemGlows_[index].size());
        if (pairs < needed) {
            return engine::fail("pillar " + std::to_string(s) + " has " + std::to_string(pairs) +
                                " gem and glow pairs for " + std::to_string(needed) + " gems");
        }
    }
    return {};
}

// Builds the level in one call. Reading comes first because the pattern names the layouts, and
// fitting comes before the tutorials because the hint hand is placed by world position.
void SortingGame::InitPuzzle() {
    PrefKeys::curMenuScreen.set(services().prefs, MenuScreens::kMainMenu);
    if (!manageSound_ && soundManager()) {
        const auto village = static_cast<size_t>(LevelSelection::mainLevelNum);
        if (village < bgElementsMaterials.size()) {
            if (auto clip = bgElementsMaterials[village].villageBGM.shared()) {
                // Either end of the clip may be drawn.
                const float length = static_cast<float>(clip->length());
                // The upper bound of the distribution is itself excluded, hence the step to the
                // next float.
                std::uniform_real_distribution<float> at(0.0f, std::nextafter(length, length + 1));
                manageSound_->PlayMusicRand(clip, at(engine::TweenManager::of(world()).random()));
            }
        }
    }
    refade(FadingObject.get(), 1, 0.1f);
    if (const auto read = ReadLevelDetails(); !read) {
        abandonLevel(read.error());
        return;
    }

    const std::string layout = "Level_Prefabs/" + pattern_;
    engine::Object* board = placeLayout(layout, puzzleParent.get());
    engine::Object* goal =
        board ? placeLayout("Level_Prefabs/WC_" + pattern_, winConditionContainer.get()) : nullptr;
    slotsCanvas_ = board;
    winConditionCanvas_ = goal;
    // Gathers the build steps so that the first failure leaves by one exit and the cleanup below
    // is written once. The gems are collected after binding, as they are found through the
    // pillars.
    const auto built = [&]() -> engine::Result<void> {
        if (!board || !goal) {
            return engine::fail("no board layout " + (board ? "Level_Prefabs/WC_" + pattern_ : layout));
        }
        if (auto bound = bindPillars(*board, slots()); !bound) {
            return bound;
        }
        for (const auto& button : uiSlots_) {
            if (button) {
                ringPillar(button->object());
            }
        }
        GetGemsFromScene();
        return checkGems();
    }();
    if (!built) {
        // Either pointer may be null, since the goal is not tried when the board is missing.
        for (engine::Object* made : {board, goal}) {
            if (made) {
                world().destroy(made);
            }
        }
        board_.reset();
        abandonLevel("level " + std::to_string(chosenLevelId()) + ", column " +
                     std::to_string(LevelColumn::kPattern) + " (pattern) \"" + pattern_ +
                     "\": " + built.error());
        return;
    }

    const auto village = static_cast<size_t>(LevelSelection::mainLevelNum);
    for (int s = 0; s < slots(); ++s) {
        if (ButtonInfo* info = pillar(s);
            info && info->numberSprite && village < bgElementsMaterials.size()) {
            info->numberSprite->material = bgElementsMaterials[village].numbers;
        }
        if (ButtonInfo* info = pillar(s)) {
            enlargeCount(*info);
        }
    }
    showCounts();
    if (puzzleNumber) {
        puzzleNumber->text = std::to_string(LevelSelection::puzzleNum + 1);
    }
    if (numMovesText) {
        numMovesText->text = std::to_string(numMoves());
    }
    refade(FadingObject.get(), 0, 0.2f);

    // Must run before pointHintAt, because scaling the board moves the pillar centres that the
    // hand is aimed at.
    fitBoard();
    engine::Object* overlays = gameplayCanvas ? gameplayCanvas->object().parent() : nullptr;
    if (UItutorial && PrefKeys::showInGameTutorial.get(services().prefs) == 1) {
        engine::Object* hint = world().instantiate(*UItutorial, overlays);
        hint->setActive(true);
        // Kept in a member so that fitBoard can aim the hand at the same pillar again after a
        // change of size.
        hintPillar_ = pillarToTap();
        // hint_ is stored only if the hand could be placed; otherwise each later fitBoard would
        // try again and log the same line.
        if (pointHintAt(*hint, hintPillar_)) {
            hint_ = hint->handle();
        }
        PrefKeys::showInGameTutorial.set(services().prefs, 0);
    }
    if (UniTutorial && LevelSelection::puzzleNum == kUniTutorialPuzzle) {
        engine::Object* lesson = world().instantiate(*UniTutorial, overlays);
        lesson->setActive(true);
        oneWay_ = lesson->handle();
    }
    for (int s = 0; s < slots(); ++s) {
        ForceReset(s);
    }
    if (Movesanimation) {
        Movesanimation->TotalMoves = static_cast<float>(maxMoves());
    }
    ArrowsAnim(true);
    SetupVillageAssets();
    logStart();
}

// Picks the source of the first move in a solution from the current position. The search is
// capped, so if it finds none the first pillar with any legal move is taken, in order of source
// and then target: with 1 to 3 and 2 to 0 both legal, the answer is 1. Pillar 0 is the last
// resort.
int SortingGame::pillarToTap() const {
    const Solution solution =
        solve(Puzzle{slots(), curState(), endState(), pathMatrix(), maxMoves()}, kHintSearchCap);
    if (solution.status == SolveStatus::Solved && !solution.moves.empty()) {
        return solution.moves.front().from;
    }
    for (int a = 0; a < slots(); ++a) {
        for (int b = 0; b < slots(); ++b) {
            if (board_->judge(a, b) == MoveVerdict::Legal) {
                return a;
            }
        }
    }
    return 0;
}

// Moves the hand to the pillar's centre in x and y but keeps its own depth. Returns false, after
// logging, when the hand, the pillar or its centre is missing.
bool SortingGame::pointHintAt(engine::Object& hint, int slotNum) {
    engine::Object* hand = hint.find(kHintHand);
    const ButtonInfo* info = pillar(slotNum);
    if (!hand || !info || !info->center) {
        services().log.line("puzzle: the hint has no hand to point at pillar " + std::to_string(slotNum));
        return false;
    }
    const engine::Vec3 target = info->center->worldPosition();
    hand->setWorldPosition({target.x, target.y, hand->worldPosition().z});
    return true;
}

// The canvas scaler is settled first, as the steps after it work from the canvas size. The hint
// and the banner come last because they follow the places of the pillars and the goal card.
void SortingGame::fitBoard() {
    if (engine::CanvasScaler* scaler = canvasScaler.get()) {
        if (!landscapeMatch_) {
            // Remembered on the first call only, before the scaler is changed; read later, it
            // could be the 0 set for portrait and the landscape value would be lost.
            landscapeMatch_ = scaler->matchWidthOrHeight();
        }
        const engine::Vec2 screen = engine::Screen::of(world()).size();
        // A 720 by 1280 screen gets 0, while 1280 by 720 gets the remembered value, as does a
        // square one.
        const float match = screen.x < screen.y ? 0.0f : *landscapeMatch_;
        if (scaler->matchWidthOrHeight() != match) {
            scaler->setMatchWidthOrHeight(match);
        }
    }
    if (engine::Object* scenery = backdrop.get()) {
        const float k = BoardFit::coverScale(world().canvasSize());
        scenery->setLocalScale({k, k, 1});
    }
    // slotsCanvas_ is tested too, so nothing is fitted until a board has been placed.
    if (engine::Object* board = puzzleParent.get(); board && slotsCanvas_) {
        BoardFit::fit(*board, boardClearOf, world().canvasSize());
    }
    if (engine::Object* hint = hint_.get()) {
        pointHintAt(*hint, hintPillar_);
    }
    placeBanner();
}

// Puts the banner in relation to the lower edge of the goal card. It stays put while bannerOut_ is
// set, and when there is no banner or the goal covers no area.
void SortingGame::placeBanner() {
    engine::Object* banner = feedbackText.get();
    const engine::Object* goal = winConditionContainer.get();
    const auto card = goal ? BoardFit::covered(*goal) : std::nullopt;
    if (!banner || bannerOut_ || !card) {
        return;
    }
    const auto corners = banner->worldCorners();
    const float height = corners[2].y - corners[0].y;
    const float scale = banner->parent() ? banner->parent()->worldScale().y : 1;
    // The slide is given in the parent's units, so it is scaled to world units like the rest. For
    // example, a card bottom of 500, a margin of 10, a height of 80 and a slide of 50 at scale 1
    // give a banner bottom of 460.
    const float bottom = card->min.y - BoardFit::kMargin - height + kBannerSlide * scale;
    const engine::Vec3 at = banner->worldPosition();
    // Shifts by the distance between the wanted and the present lower edge, which works wherever
    // the banner's pivot lies.
    banner->setWorldPosition({at.x, at.y + bottom - corners[0].y, at.z});
}

void SortingGame::logStart() {
    const int village = LevelSelection::mainLevelNum;
    const std::string name = GetVillageName(village);
    // Both numbers are logged counting from 1, and a village without a name leaves out the comma
    // and name: puzzleNum 4 in village 1 logs "puzzle 5 starts: village 2, board" and then the
    // pattern.
    services().log.line("puzzle " + std::to_string(LevelSelection::puzzleNum + 1) + " starts: village " +
                        std::to_string(village + 1) + (name.empty() ? "" : ", " + name) + ", board " +
                        pattern_);
}

void SortingGame::SetupVillageAssets() {
    const auto village = static_cast<size_t>(LevelSelection::mainLevelNum);
    // The cast makes a negative village number huge, so it returns here too and the scene keeps
    // its own materials.
    if (village >= bgElementsMaterials.size()) {
        return;
    }
    const VillageBG_Materials& look = bgElementsMaterials[village];
    if (bgSky) {
        bgSky->material = look.bg;
    }
    for (const auto& cloud : bgCloud1) {
        if (cloud) {
            cloud->material = look.cloud;
        }
    }
    for (const auto& cloud : fgCloud1) {
        if (cloud) {
            cloud->material = look.fg;
        }
    }
}

} // namespace gemsort
