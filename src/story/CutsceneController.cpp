/*
 * Plays a tale as a chain of fades, printed texts and button presses, where the end of one step
 * starts the next. On the menu scene it runs from the intro panel through the dialogue lines and
 * the book to loading the demo level; on another scene it goes from the dialogue lines to the
 * closing picture. Three indexes, for intro, dialogue and book texts, hold the progress, and
 * sceneName picks the branch. The next button serves several stages by having its listener
 * replaced. Callbacks capture a handle instead of this, because the component may be gone when a
 * tween ends.
 */
#include "story/CutsceneController.h"

#include "app/CommonUtils.h"
#include "base/WellKnown.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/text/Utf8.h"
#include "platform/tween/Ease.h"
#include "platform/tween/ObjectTweens.h"
#include "platform/tween/TweenWait.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "story/CutSceneLineParts.h"
#include "story/DialogueContent.h"
#include "story/MenuToCutScene.h"

#include <climits>
#include <cstddef>

namespace gemsort {
namespace {

using Self = engine::Handle<CutsceneController>;

using lineparts::kDimGrey;
using lineparts::kWhite;

// Like the two helpers below, does nothing when the handle is empty, so a scene can leave out
// parts of the layout.
void setInteractable(const engine::Handle<engine::Button>& button, bool on) {
    if (engine::Button* shown = button.get()) {
        shown->setInteractable(on);
    }
}

void fadeImage(const engine::Handle<engine::Image>& image, float to, float seconds) {
    if (engine::Image* shown = image.get()) {
        engine::fade(*shown, to, seconds);
    }
}

void activate(const engine::Handle<engine::Image>& image) {
    if (engine::Image* shown = image.get()) {
        shown->object().setActive(true);
    }
}

} // namespace

// Each field is registered under a string key of its own, so renaming a member does not rename its
// key. OnNextClick is also bound in code by startSteps, while OnIntroNextButtonClick is only
// exposed here.
void CutsceneController::reflect(engine::Reflector& r) {
    r.field("dialogueSequence", dialogueSequence);
    r.field("blackBg", blackBg);
    r.field("introTextBox", introTextBox);
    r.field("introNextButton", introNextButton);
    r.field("introText", introText);
    r.field("introTextIndex", introTextIndex);
    r.field("bookDialogue", bookDialogue);
    r.field("book", book);
    r.field("bookBg", bookBg);
    r.field("bookOpen", bookOpen);
    r.field("bookDialogueIndex", bookDialogueIndex);
    r.field("characterPortrait", characterPortrait);
    r.field("characterNameArea", characterNameArea);
    r.field("textBox", textBox);
    r.field("characterName", characterName);
    r.field("dialogueText", dialogueText);
    r.field("nextButton", nextButton);
    r.field("fader", fader);
    r.field("fadeBg", fadeBg);
    r.field("promoMaterial", promoMaterial);
    r.field("commonUtils", commonUtils);
    r.field("nextDialogueIndex", nextDialogueIndex);
    r.field("sceneName", sceneName);
    r.field("reload", reload);
    r.field("sentanceAnimate", sentanceAnimate);
    r.field("ManagerMenu", ManagerMenu);
    r.operation("OnIntroNextButtonClick", &CutsceneController::OnIntroNextButtonClick);
    r.operation("OnNextClick", &CutsceneController::OnNextClick);
    r.operation("OnBookSceneNextClick", &CutsceneController::OnBookSceneNextClick);
    r.operation("DestroyCutScene", &CutsceneController::DestroyCutScene);
}

void CutsceneController::awake() {
    // A DialogueContent on the same object replaces whatever dialogueSequence held; without one
    // the existing lines stay. The lines are copied, so later changes to the page don't reach the
    // tale.
    if (const auto* page = getComponent<DialogueContent>()) {
        dialogueSequence = page->dialogues;
    }
}

void CutsceneController::start() {
    startSteps();
}

void CutsceneController::update() {
    if (reload) {
        startSteps();
        reload = false;
    }
    // Over the menu the back key takes the tale away and gives the menu back.
    if (onMenu() && engine::InputRouter::of(world()).keyWentDown(engine::Key::Escape)) {
        DestroyCutScene();
    }
}

void CutsceneController::startSteps() {
    // onMenu() compares this name, so it has to be set before the branch below chooses between
    // intro and dialogue.
    sceneName = world().activeSceneName();
    if (engine::Object* oldMusic = world().findByName(kOldMusicObject)) {
        world().destroy(oldMusic);
    }
    if (onMenu()) {
        startRoutine(IntroSequence());
    } else {
        SetUpScene();
    }
    // A reference already set wins over the search by name. If neither gives one, leaveForDemo
    // loads the level through the world instead.
    if (!commonUtils) {
        if (engine::Object* utils = world().findByName(Names::kCommonUtils)) {
            commonUtils = utils->getComponent<CommonUtils>();
        }
    }
    if (engine::Button* next = nextButton.get()) {
        next->onClick.addListener([self = Self(this)] {
            if (CutsceneController* tale = self.get()) {
                tale->OnNextClick();
            }
        });
    }
}

engine::Text* CutsceneController::introLabel() const {
    const engine::Image* panel = introTextBox.get();
    return panel ? panel->object().getComponentInChildren<engine::Text>(true) : nullptr;
}

void CutsceneController::playClick() {
    if (auto* click = getComponent<engine::AudioSource>()) {
        click->play();
    }
}

void CutsceneController::fadeButton(const engine::Handle<engine::Button>& button, float to, float seconds) {
    if (const engine::Button* shown = button.get()) {
        if (auto* image = shown->getComponent<engine::Image>()) {
            engine::fade(*image, to, seconds);
        }
    }
}

// Appends the text one code point at a time and doesn't clear the label first, so callers empty it
// where old text may remain. The string and the handle are taken by value because the routine
// outlives the call that started it. An empty string adds nothing and ends without waiting.
engine::Routine CutsceneController::PrintDialogue(std::string dialogue,
                                                  engine::Handle<engine::Text> textObject, float frameDelay) {
    std::size_t at = 0;
    while (at < dialogue.size()) {
        const std::size_t from = at;
        // Moves `at` past one whole UTF-8 character, so a multi-byte one is never shown in halves:
        // for "é!" the pieces are bytes 0 to 2 and then 2 to 3, over two frames.
        engine::nextCodePoint(dialogue, at);
        sentanceAnimate = true;
        // Looked up again for each character, since the label may be destroyed between two waits;
        // the loop then runs on without writing.
        if (engine::Text* text = textObject.get()) {
            text->text += dialogue.substr(from, at - from);
        }
        if (frameDelay > 0) {
            co_await engine::seconds(frameDelay);
        } else {
            // The calls in this class pass a delay of 0 and so come here: a line of 60 characters
            // takes 60 frames, and its time depends on the frame rate.
            co_await engine::nextFrame();
        }
    }
    sentanceAnimate = false;
}

engine::Routine CutsceneController::IntroSequence() {
    co_await engine::endOfFrame();
    if (engine::Image* panel = introTextBox.get()) {
        // Waits for the panel to be fully visible, one second, before the first character is
        // printed.
        co_await engine::waitForTween(engine::fade(*panel, 1, 1));
    }
    if (static_cast<std::size_t>(introTextIndex) < introText.size()) {
        const engine::Handle<engine::Text> label(introLabel());
        co_await PrintDialogue(introText[introTextIndex], label, 0);
    }
    // Counted even when there was no text to print, so with an empty introText the first press of
    // the button goes straight to SetUpScene.
    ++introTextIndex;
    if (engine::Button* next = introNextButton.get()) {
        next->object().setActive(true);
    }
}

void CutsceneController::OnIntroNextButtonClick() {
    startRoutine(ProceedAfterIntro());
}

engine::Routine CutsceneController::ProceedAfterIntro() {
    playClick();
    // IntroSequence has printed text 0. With three texts, the first two presses print texts 1 and
    // 2, and the third finds the index at 3 and leaves the intro.
    if (static_cast<std::size_t>(introTextIndex) >= introText.size()) {
        SetUpScene();
        co_return;
    }
    engine::Text* label = introLabel();
    if (label) {
        label->text.clear();
    }
    // The index moves on only after printing, so a press in the meantime would start a second
    // routine adding the same text to the same label. The button stays off until the count is
    // right.
    setInteractable(introNextButton, false);
    const engine::Handle<engine::Text> target(label);
    co_await PrintDialogue(introText[introTextIndex], target, 0);
    ++introTextIndex;
    setInteractable(introNextButton, true);
}

// The box's fade drives the rest: its start brings in the name plate and the button over the same
// time, and its end starts the line at nextDialogueIndex. Without a textBox neither happens.
void CutsceneController::showDialogueBox(float seconds) {
    engine::Image* box = textBox.get();
    if (!box) {
        return;
    }
    const Self self(this);
    engine::fade(*box, 1, seconds)
        .onStart([self, seconds] {
            if (CutsceneController* tale = self.get()) {
                fadeImage(tale->characterNameArea, 1, seconds);
                fadeButton(tale->nextButton, 1, seconds);
            }
        })
        .onComplete([self] {
            CutsceneController* tale = self.get();
            if (tale && static_cast<std::size_t>(tale->nextDialogueIndex) < tale->dialogueSequence.size()) {
                tale->startRoutine(tale->DisplayDialogue(tale->dialogueSequence[tale->nextDialogueIndex]));
            }
        });
}

// Both branches take a cover away in half a second and call showDialogueBox when it is gone, over
// 0.2 seconds on the menu and 1 second elsewhere. The cover's onComplete is the only link to the
// dialogue, so a change to that fade must keep it.
void CutsceneController::SetUpScene() {
    activate(characterPortrait);
    activate(textBox);
    const Self self(this);
    if (onMenu()) {
        fadeImage(introTextBox, 0, 0.5f);
        if (engine::Text* label = introLabel()) {
            engine::fade(*label, 0, 0.5f);
        }
        fadeButton(introNextButton, 0, 0.5f);
        if (engine::Image* cover = blackBg.get()) {
            engine::fade(*cover, 0, 0.5f).onComplete([self] {
                if (CutsceneController* tale = self.get()) {
                    tale->showDialogueBox(0.2f);
                }
            });
        }
        return;
    }
    if (engine::Image* cover = fadeBg.get()) {
        engine::fade(*cover, 0, 0.5f).onComplete([self] {
            CutsceneController* tale = self.get();
            if (!tale) {
                return;
            }
            if (engine::Image* gone = tale->fadeBg.get()) {
                gone->object().setActive(false);
            }
            tale->showDialogueBox(1);
        });
    }
}

// Takes the line by value, as the routine still needs it after its caller has returned. The raw
// portrait pointer is used only before the co_await; what follows the wait goes through handles,
// since objects may be gone by then.
engine::Routine CutsceneController::DisplayDialogue(Dialogue dialogue) {
    engine::Image* portrait = characterPortrait.get();
    if (portrait && !dialogue.characterSprite.empty()) {
        portrait->sprite = dialogue.characterSprite;
        engine::fade(*portrait, 1, 0.5f);
    }
    // Also true for a sprite kept from an earlier line, so the tint follows the speaker even when
    // the line brings no portrait.
    if (portrait && portrait->sprite) {
        // The first line on either scene keeps the portrait's own colour.
        const bool keepsColour =
            (onMenu() && nextDialogueIndex == 1) || (sceneName == kDemoEnd && nextDialogueIndex == 2);
        // The player's lines dim the portrait and other lines bring it back to white.
        // nextDialogueIndex is still this line's zero-based index here, so the exception covers
        // index 1 on the menu and index 2 on the end scene, and a player line there is dimmed all
        // the same.
        if (dialogue.name == kPlayer) {
            engine::tint(*portrait, kDimGrey, 0.2f);
        } else if (!keepsColour) {
            engine::tint(*portrait, kWhite, 0.2f);
        }
    }
    if (engine::Image* plate = characterNameArea.get()) {
        // The name must equal kNarrator exactly, unlike Dialogue::isNarrator, which accepts it as
        // part of a longer name.
        engine::moveAnchored(plate->object(), dialogue.name == kNarrator ? kNarratorPlate : kSpeakerPlate,
                             0.5f);
    }
    // Off while the line prints, so a press can't start a second DisplayDialogue writing into the
    // same text.
    setInteractable(nextButton, false);
    if (engine::Text* line = dialogueText.get()) {
        line->text.clear();
    }
    if (engine::Text* name = characterName.get()) {
        name->text = dialogue.name;
    }
    // From here on the index counts the lines begun. The line at index 13 makes it 14, which
    // equals kPortraitLeavesAtLine, and on the menu the portrait fades out.
    ++nextDialogueIndex;
    if (nextDialogueIndex == kPortraitLeavesAtLine && onMenu() && portrait) {
        engine::fade(*portrait, 0, 0.5f);
    }
    co_await PrintDialogue(dialogue.dialogue, dialogueText, 0);
    setInteractable(nextButton, true);
}

void CutsceneController::OnNextClick() {
    playClick();
    if (static_cast<std::size_t>(nextDialogueIndex) < dialogueSequence.size()) {
        startRoutine(DisplayDialogue(dialogueSequence[nextDialogueIndex]));
        return;
    }
    if (onMenu()) {
        if (engine::Button* next = nextButton.get()) {
            // The old listener has to go, or a press over the book would run OnNextClick as well.
            next->onClick.removeAllListeners();
            next->onClick.addListener([self = Self(this)] {
                if (CutsceneController* tale = self.get()) {
                    tale->OnBookSceneNextClick();
                }
            });
        }
        BookSequence();
        return;
    }
    showClosingPicture();
}

void CutsceneController::showClosingPicture() {
    engine::Image* cover = fader.get();
    if (!cover) {
        return;
    }
    // The picture is switched on when the cover has reached full alpha, and the cover then fades
    // away to show it.
    engine::fade(*cover, 1, 0.5f).onComplete([self = Self(this)] {
        CutsceneController* tale = self.get();
        if (!tale) {
            return;
        }
        if (engine::Object* picture = tale->promoMaterial.get()) {
            picture->setActive(true);
        }
        fadeImage(tale->fader, 0, 0.5f);
    });
}

void CutsceneController::BookSequence() {
    if (engine::Text* line = dialogueText.get()) {
        line->text.clear();
    }
    if (engine::Text* name = characterName.get()) {
        name->text.clear();
    }
    fadeImage(textBox, 0, 1);
    fadeImage(characterNameArea, 0, 1);
    fadeButton(nextButton, 0, 1);
    fadeImage(characterPortrait, 0, 1);
    engine::Image* cover = blackBg.get();
    if (!cover) {
        return;
    }
    cover->object().setActive(true);
    // The dialogue parts take 1 second to fade out. The cover starts after 0.5 and is full at 1.5
    // seconds, so they are gone before the book is set up behind it.
    engine::fade(*cover, 1, 1).setDelay(0.5f).onComplete([self = Self(this)] {
        if (CutsceneController* tale = self.get()) {
            tale->startBookText();
        }
    });
}

void CutsceneController::startBookText() {
    activate(bookBg);
    activate(book);
    fadeImage(blackBg, 0, 1);
    if (engine::Image* shown = book.get()) {
        engine::Object& page = shown->object();
        // The target is worked out once from where the book stands now. Going up 15 units takes 2
        // seconds and coming back another 2, so one full bob lasts 4 seconds, repeated INT_MAX
        // times.
        const engine::Vec2 raised = page.rect().anchoredPosition + engine::Vec2{0, kBookBob};
        engine::moveAnchored(page, raised, kBookBobSeconds).setLoops(INT_MAX, engine::LoopType::Yoyo);
    }
    fadeImage(textBox, 1, 1);
    fadeImage(characterNameArea, 1, 1);
    const engine::Button* next = nextButton.get();
    engine::Image* nextImage = next ? next->getComponent<engine::Image>() : nullptr;
    // Runs when the button's image has faded in, or at once when there is no image to fade. It
    // switches the button off until the reveal ends and sets the narrator's name and italics,
    // which the second book text keeps.
    const auto firstText = [self = Self(this)] {
        CutsceneController* tale = self.get();
        if (!tale) {
            return;
        }
        setInteractable(tale->nextButton, false);
        if (engine::Text* name = tale->characterName.get()) {
            name->text = kNarrator;
        }
        if (engine::Text* line = tale->dialogueText.get()) {
            line->fontStyle = engine::FontStyle::Italic;
        }
        if (static_cast<std::size_t>(tale->bookDialogueIndex) < tale->bookDialogue.size()) {
            tale->revealBookText(tale->bookDialogue[tale->bookDialogueIndex], kBookTextSeconds);
        }
    };
    if (nextImage) {
        engine::fade(*nextImage, 1, 1).onComplete(firstText);
    } else {
        firstText();
    }
}

void CutsceneController::revealBookText(const std::string& text, float seconds) {
    engine::Text* line = dialogueText.get();
    if (!line) {
        return;
    }
    // The index and the button change only when the reveal completes, so bookDialogueIndex counts
    // texts fully shown and the next press finds the following one.
    engine::revealText(*line, text, seconds, true)
        .setEase(engine::Ease::Linear)
        .onComplete([self = Self(this)] {
            if (CutsceneController* tale = self.get()) {
                ++tale->bookDialogueIndex;
                setInteractable(tale->nextButton, true);
            }
        });
}

void CutsceneController::OnBookSceneNextClick() {
    if (engine::Text* line = dialogueText.get()) {
        line->text.clear();
    }
    if (engine::Image* shown = book.get()) {
        shown->sprite = bookOpen;
        // The open book's sprite may differ in size from the closed one, so the image is resized
        // to fit it.
        shown->setNativeSize();
    }
    setInteractable(nextButton, false);
    if (static_cast<std::size_t>(bookDialogueIndex) < bookDialogue.size()) {
        revealBookText(bookDialogue[bookDialogueIndex], kOpenBookTextSeconds);
    }
    if (engine::Button* next = nextButton.get()) {
        // Rebound at once, but the button is off by now and comes back on when the reveal ends, so
        // the press after this text leaves for the demo.
        next->onClick.removeAllListeners();
        next->onClick.addListener([self = Self(this)] {
            if (CutsceneController* tale = self.get()) {
                tale->leaveForDemo();
            }
        });
    }
}

void CutsceneController::leaveForDemo() {
    const Self self(this);
    const auto load = [self] {
        CutsceneController* tale = self.get();
        if (!tale) {
            return;
        }
        if (CommonUtils* utils = tale->commonUtils.get()) {
            utils->startRoutine(utils->LoadAsync(kDemoLevel));
        } else {
            tale->world().loadSceneAsync(kDemoLevel);
        }
    };
    if (engine::Image* cover = fader.get()) {
        // Loading begins as the fade starts, not when it ends, so the two overlap. Without a fader
        // the load starts directly.
        engine::fade(*cover, 1, 0.2f).onStart(load);
    } else {
        load();
    }
}

void CutsceneController::DestroyCutScene() {
    // Looks the manager up on each call and refreshes ManagerMenu; if the search fails, the
    // remembered handle is tried before giving up with a log line.
    if (engine::Object* found = world().findByName(kMenuManagerObject)) {
        ManagerMenu = found->handle();
    }
    engine::Object* menu = ManagerMenu.get();
    if (!menu) {
        services().log.line("CutsceneController: no " + std::string(kMenuManagerObject) +
                            " to leave the tale to");
        return;
    }
    if (auto* launcher = menu->getComponent<MenuToCutScene>()) {
        launcher->DeleteCutScene();
    }
}

} // namespace gemsort
