/*
 * Opens the pages of a cutscene and steps through the lines of a dialogue page. Opening a page
 * binds its buttons to this manager and moves SceneNo on; a dialogue page also resets DialogueNo
 * to 0 and runs its first line. After that the next and back buttons change DialogueNo and then
 * call RunAnimationForScene, so the index has to be right before that call. While animatingType is
 * set the index stays where it is.
 */
#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "platform/core/World.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScreenGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "story/CutSceneLineParts.h"
#include "story/CutSceneManager.h"
#include "story/DialogueContent.h"
#include "story/SubSceneManager.h"
#include "story/TapEvent.h"

namespace gemsort {
namespace {

using lineparts::onPlayer;
using lineparts::Self;

// Hands a control's tap to `act`, in place of what earlier code gave it;
// the listeners bound in the content stay.
void bindTap(engine::Button* button, std::function<void()> act) {
    // A page may lack a control, so a null button is passed over quietly, while a button without a
    // tap event is logged.
    if (!button) {
        return;
    }
    engine::Event<>* tapped = tapEventOf(*button);
    if (!tapped) {
        logFor(button->object(),
               "cutscene control " + button->object().name() + " has no tap feedback to act on");
        return;
    }
    // Clearing first keeps one act per button; a page opened twice would otherwise call its
    // handler twice for one tap.
    tapped->removeAllListeners();
    tapped->addListener(std::move(act));
}

} // namespace

DialogueContent* CutSceneManager::currentDialogue() const {
    const engine::Object* page = currentScene.get();
    return page ? page->getComponent<DialogueContent>() : nullptr;
}

// Null without a dialogue page or with DialogueNo outside its lines: of three lines, 0 to 2 give a
// line, and 3, reached by pressing next on the last one, gives null. The pointer goes into the
// page's own vector, so don't keep it across a change to dialogues.
const Dialogue* CutSceneManager::currentLine() const {
    const DialogueContent* page = currentDialogue();
    if (!page || DialogueNo < 0 || static_cast<std::size_t>(DialogueNo) >= page->dialogues.size()) {
        return nullptr;
    }
    return &page->dialogues[static_cast<std::size_t>(DialogueNo)];
}

SoundManager* CutSceneManager::soundManager() const {
    return taggedMusicManager(world());
}

void CutSceneManager::startDialoguePage(DialogueContent& page) {
    Animating = true;
    DialogueNo = 0;
    engine::Object& shown = page.object();
    shown.setActive(true);
    if (auto* group = shown.getComponent<engine::ScreenGroup>()) {
        group->alpha = 1;
        group->blocksInput = true;
    }
    const Self self(this);
    bindTap(page.NextButton.get(), onPlayer(self, [](CutSceneManager& p) { p.NextbuttonFunction(); }));
    if (engine::Button* back = page.PrevButton.get()) {
        back->object().setActive(false);
    }
    bindTap(page.PrevButton.get(), onPlayer(self, [](CutSceneManager& p) { p.BackbuttonFunction(); }));
    bindSkipButton(shown, page.SkipButon);
    if (engine::Text* line = page.TextBox.get()) {
        auto* tap = line->getComponent<engine::Button>();
        // The text itself takes the tap that finishes its reveal, so it gets a Button if it has
        // none.
        if (!tap) {
            tap = line->object().addComponent<engine::Button>();
        }
        tap->onClick.removeAllListeners();
        tap->onClick.addListener(onPlayer(self, [](CutSceneManager& p) { p.animationCompleteForText(); }));
    }
    // Counted before the first line shows, so a page that has no line at
    // all ends by moving on to the next one.
    ++SceneNo;
    RunAnimationForScene(&shown);
}

void CutSceneManager::startAnimatedPage(SubSceneManager& page) {
    Animating = true;
    engine::Object& shown = page.object();
    bindSkipButton(shown, page.SkipButon);
    if (auto* group = shown.getComponent<engine::ScreenGroup>()) {
        group->alpha = 1;
        group->blocksInput = true;
    }
    ++SceneNo;
    shown.setActive(true);
}

void CutSceneManager::bindSkipButton(engine::Object& page, engine::Handle<engine::Button>& skipButton) {
    // A button found by path is stored through the reference, so a later call with the same handle
    // skips the search.
    if (!skipButton) {
        if (engine::Object* found = page.find(kSkipPath)) {
            skipButton = found->getComponent<engine::Button>();
        }
    }
    bindTap(skipButton.get(), onPlayer(Self(this), [](CutSceneManager& p) { p.SkipButtonFunction(); }));
}

void CutSceneManager::NextbuttonFunction() {
    // There is no upper bound here: past the last line, currentLine returns null.
    if (!animatingType) {
        ++DialogueNo;
        stopAllRoutines();
    }
    RunAnimationForScene();
}

void CutSceneManager::BackbuttonFunction() {
    if (!animatingType) {
        if (DialogueNo <= 0) {
            return;
        }
        --DialogueNo;
        stopAllRoutines();
    }
    RunAnimationForScene();
}

void CutSceneManager::animationCompleteForText() {
    DialogueContent* page = currentDialogue();
    // Completes the text box's tweens and leaves DialogueNo alone, so this tap finishes a line
    // without moving on.
    if (animatingType && page && page->TextBox) {
        engine::completeTweens(*page->TextBox);
    }
}

} // namespace gemsort
