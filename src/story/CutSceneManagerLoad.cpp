/*
 * Finds a page's resource, puts a copy of it under the player and fades the screen back in. The
 * four kinds of load share loadPage and differ by a row of PageLoadRule. After an end or a skip,
 * fadeToNextPage covers the screen, changePage destroys the old page, and loadPage places the
 * next. A load leaves SceneNo at the page it placed; a page that cannot be loaded moves it past
 * the list, so that morePages turns false.
 */
#include "base/PrefKeys.h"
#include "localisation/LanguageReader.h"
#include "platform/core/World.h"
#include "platform/data/Prefabs.h"
#include "platform/services/Services.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenGroup.h"
#include "platform/ui/UiTweens.h"
#include "story/CutSceneHolders.h"
#include "story/CutSceneManager.h"
#include "story/StoryText.h"

#include <algorithm>

namespace gemsort {

// How a load puts its page in place.
struct CutSceneManager::PageLoadRule {
    // Set the canvas fit for the page first.
    bool fitScreen;
    // Drawn beneath everything else, or just beneath the topmost child.
    bool firstChild;
    // Active afterwards; the gallery's page is woken, then put to sleep.
    bool active;
    // Matters when `active` is false: the copy is switched on and straight off again, so it has
    // been activated once before it is started.
    bool woken;
    // The page's own screen group alpha.
    float alpha;
    // Fades back out of the fader and of its cover; a negative time leaves
    // the cover alone.
    float faderSeconds;
    // Zero still fades the cover; revealPage leaves it out for values below zero.
    float coverSeconds;
};

// The mark is matched anywhere in the name and by case. With "English" stored, "scene3" gives
// "CutSceneHolder/scene3_English", while "Scene3" counts as unvoiced and gives
// "CutSceneHolder/Scene3".
std::string CutSceneManager::pageResourcePath(const std::string& page, const engine::PreferenceStore& prefs) {
    if (page.find(kVoicedMark) == std::string::npos) {
        return CutSceneHolders::kFolder + page;
    }
    return CutSceneHolders::kFolder + page + "_" + PrefKeys::VOSelected.get(prefs);
}

float CutSceneManager::screenFitFor(const std::string& page, engine::Vec2 pixels) {
    if (page.find(kVoicedMark) == std::string::npos) {
        return 0.5f;
    }
    const float aspect = pixels.y > 0 ? pixels.x / pixels.y : 0;
    // The height is fitted from an aspect of about 1.95 upwards. 1920 by 1080 gives 1.78 / 2.167 =
    // 0.82, so 0; 2340 by 1080 gives 1.0, so 1. A zero height counts as aspect 0 and fits the
    // width.
    return aspect / kVoicedPageAspect > 0.9f ? 1.0f : 0.0f;
}

float CutSceneManager::revealSecondsFor(const std::string& key) {
    const std::size_t units = utf16Length(key);
    // The limits belong to the shorter time: 40 units take 1 second, 41 and 80 take 2, and 81
    // takes 3.
    return units <= 40 ? 1.0f : units <= 80 ? 2.0f : 3.0f;
}

std::string CutSceneManager::lookUp(const std::string& key) const {
    const LanguageReader* languages = LanguageManager.get();
    return languages ? languages->textOr(key, kTextNotFound) : kTextNotFound;
}

void CutSceneManager::setScreenFit(float match) {
    if (auto* scaler = getComponent<engine::CanvasScaler>()) {
        scaler->setMatchWidthOrHeight(match);
    }
}

void CutSceneManager::fitScreenFor(const std::string& page) {
    setScreenFit(screenFitFor(page, engine::Screen::of(world()).size()));
}

void CutSceneManager::findLanguageReader() {
    if (!LanguageManager) {
        LanguageManager = LanguageReader::onManagerObject(world());
    }
}

engine::ScreenGroup* CutSceneManager::faderCover() const {
    const engine::Image* fader = Fader.get();
    return fader ? fader->object().getComponentInChildren<engine::ScreenGroup>(true) : nullptr;
}

void CutSceneManager::revealPage(float faderSeconds, float coverSeconds) {
    if (engine::Image* fader = Fader.get()) {
        engine::fade(*fader, 0, faderSeconds);
    }
    if (engine::ScreenGroup* cover = faderCover(); cover && coverSeconds >= 0) {
        engine::fade(*cover, 0, coverSeconds);
    }
}

void CutSceneManager::loadPage(PageLoad how) {
    // Indexed by the value of PageLoad, so the rows must keep the order of that enum.
    static constexpr PageLoadRule kRules[] = {
        {true, true, true, false, 1, 1.0f, 0.1f},   // AtStart
        {false, false, false, true, 1, 1.0f, 0.1f}, // Gallery
        {true, false, false, false, 1, 0.5f, 0.5f}, // AfterEnd
        {true, false, false, false, 0, 0.5f, -1},   // AfterSkip
    };
    const PageLoadRule& rule = kRules[static_cast<int>(how)];
    if (!morePages()) {
        services().log.line("cutscene " + object().name() + ": its page list names nothing; it ends at once");
    } else {
        const std::string& name = SceneToBeShown[static_cast<std::size_t>(SceneNo)];
        if (rule.fitScreen) {
            fitScreenFor(name);
        }
        placePage(pageResourcePath(name, services().prefs), rule);
    }
    // Cleared and faded back in even when no page was placed; otherwise the screen would stay
    // covered.
    Animating = false;
    revealPage(rule.faderSeconds, rule.coverSeconds);
}

void CutSceneManager::placePage(const std::string& path, const PageLoadRule& rule) {
    const auto page = services().prefabs.load(path);
    if (!page) {
        services().log.line("cutscene " + object().name() + ": no page " + path +
                            "; the cutscene ends as if its last page were over");
        // Makes morePages false, so the pages after the one not found are dropped as well.
        SceneNo = static_cast<int32_t>(pageCount());
        return;
    }
    engine::Object* copy = world().instantiate(*page, &object());
    CurrentSubScene = copy->handle();
    // The new copy is already counted. With 4 children before it, childCount is 5 and index 3 puts
    // it just under the topmost. An only child would give -1, hence the clamp to 0.
    copy->setSiblingIndex(rule.firstChild ? 0 : std::max(0, static_cast<int>(object().childCount()) - 2));
    copy->setActive(rule.active || rule.woken);
    copy->setActive(rule.active);
    if (auto* group = copy->getComponent<engine::ScreenGroup>()) {
        group->alpha = rule.alpha;
        group->blocksInput = false;
    }
}

void CutSceneManager::loadAtStart() {
    findLanguageReader();
    loadPage(PageLoad::AtStart);
}

void CutSceneManager::LoadDialogeIngame() {
    loadAtStart();
}

void CutSceneManager::LoadCutsceneGallery() {
    findLanguageReader();
    loadPage(PageLoad::Gallery);
}

engine::Object& CutSceneManager::playOnCopy(const std::string& page) const {
    engine::Object* copy = world().instantiate(object());
    // The name must match the template's, because exitAfterFade looks for the gallery mark in it.
    copy->setName(object().name());
    auto* player = copy->getComponent<CutSceneManager>();
    // Set before the load below, which reads the page list at once.
    player->SceneToBeShown = {page};
    // A template kept asleep in its scene gives a sleeping copy; the player
    // has to run to show its page.
    copy->setActive(true);
    player->LoadCutsceneGallery();
    return *copy;
}

void CutSceneManager::changePage(PageLoad how) {
    if (engine::Object* page = CurrentSubScene.get()) {
        world().destroy(page);
    }
    // Emptied before loading, so that after a failed load no handle to the old page is left.
    CurrentSubScene.reset();
    loadPage(how);
}

void CutSceneManager::fadeToNextPage(PageLoad how) {
    engine::Image* fader = Fader.get();
    if (!fader) {
        changePage(how);
        return;
    }
    const engine::Handle<CutSceneManager> self(this);
    // The old page stays until the fader is opaque, which hides the swap; loadPage then fades the
    // fader out. Without a fader the pages change at once.
    engine::fade(*fader, 1, 1).onComplete([self, how] {
        if (CutSceneManager* player = self.get()) {
            player->changePage(how);
        }
    });
}

} // namespace gemsort
