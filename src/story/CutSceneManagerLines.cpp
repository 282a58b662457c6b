/*
 * Shows one line of a dialogue page. RunAnimationForScene picks the page and line, sets the
 * buttons, then hands over to the narrator and player path or the character path. Both paths may
 * first wait for a portrait change, whose callback readies the name plate and text box and starts
 * Applytext. The text reveal sets animatingType when it starts and revealDone clears it, which is
 * how a later call knows to finish a reveal instead of starting a line. Callbacks and routines
 * fetch the page and line afresh, as the player may have moved on while they waited.
 */
#include "audio/SoundManager.h"
#include "localisation/LanguageReader.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "story/CutSceneLineParts.h"
#include "story/CutSceneManager.h"
#include "story/DialogueContent.h"
#include "story/StoryText.h"

namespace gemsort {
namespace {

using lineparts::kDimGrey;
using lineparts::kWhite;
using lineparts::onPlayer;
using lineparts::Self;

void emptyText(engine::Text* text) {
    if (text) {
        text->text.clear();
    }
}

} // namespace

// Works on currentScene when no page is passed, so later lines of the same page need no argument.
// A page without dialogue content is left alone.
void CutSceneManager::RunAnimationForScene(engine::Object* Scene) {
    if (Scene) {
        currentScene = Scene->handle();
    }
    DialogueContent* page = currentDialogue();
    if (!page) {
        return;
    }
    hideBlankExpression(*page);
    const auto lines = static_cast<int32_t>(page->dialogues.size());
    const Dialogue* line = currentLine();
    if (DialogueNo == 0 && page->BG_Clip) {
        if (SoundManager* sound = soundManager()) {
            sound->PlayMusicRand(page->BG_Clip.shared(), page->StartPosition);
        }
    }
    // A tap during the reveal finishes it and stays on the line.
    if (animatingType) {
        // The expression is brought in here too, because finishing the text early must also leave
        // the line's own face on show.
        if (line && !line->Expressions.empty()) {
            showExpression(*page, *line, kWhite, 0.2f);
        }
        if (page->TextBox) {
            engine::completeTweens(*page->TextBox);
        }
        return;
    }
    if (engine::Button* back = page->PrevButton.get()) {
        back->object().setActive(DialogueNo > 0);
    }
    if (engine::Button* next = page->NextButton.get()) {
        // The index may run one past the last line. With 5 lines, 0 to 4 keep the button live; 5
        // turns it off and, having no line, ends the page just below.
        next->interactable = DialogueNo != lines;
    }
    if (!line) {
        CutSceneEnd();
        return;
    }
    // Such a page gets its text and nothing else: no portrait, name plate, line sound or
    // background copy.
    if (page->onlyDialogues) {
        emptyText(page->TextBox.get());
        startRoutine(Applytext(line->dialogue));
        return;
    }
    emptyText(page->TextBox.get());
    // The plate keeps its text if that text occurs in the last name written. With previousTitle
    // "Mira", a title "Mira" is found at position 0 and stays, while "Tom" is not found and is
    // cleared before the new name arrives.
    if (engine::Text* title = page->TitleBox.get();
        title && previousTitle.find(title->text) == std::string::npos) {
        title->text.clear();
    }
    if (line->isNarrator() || line->isPlayer()) {
        narratorOrPlayerLine(*page, *line);
    } else {
        characterLine(*page, *line);
    }
    showLineBackground(*page, *line);
}

// Without a new portrait the line is set up at once. Otherwise the setup waits in the callback,
// and dimming comes after the swap. The sound and the expression do not wait for either.
void CutSceneManager::narratorOrPlayerLine(DialogueContent& page, const Dialogue& line) {
    if (line.characterSprite.empty() || !page.CharecterHolder) {
        dimPortrait(page);
        narratorOrPlayerSetup(false);
    } else {
        changePortrait(page, line, false, [](CutSceneManager& p) {
            if (DialogueContent* shown = p.currentDialogue()) {
                emptyText(shown->TextBox.get());
                p.dimPortrait(*shown);
                p.narratorOrPlayerSetup(true);
            }
        });
    }
    playLineSound(page, line);
    toneExpression(page, line, kDimGrey, 0.1f);
}

// Player lines show a name, narrator lines fade the plate out and empty the title. Italics mark
// the narrator alone.
void CutSceneManager::narratorOrPlayerSetup(bool delayed) {
    DialogueContent* page = currentDialogue();
    const Dialogue* line = currentLine();
    if (!page || !line) {
        return;
    }
    if (line->isPlayer()) {
        showNamePlate();
    } else {
        if (engine::Image* plate = page->TopDesign.get()) {
            engine::fade(*plate, 0, 0.2f);
        }
        if (engine::Text* title = page->TitleBox.get()) {
            engine::revealText(*title, "", 0.2f, false);
        }
    }
    readyTextBox(*page, line->isNarrator());
    if (delayed) {
        // Applytext would take a set flag for a running reveal, finish the box's tweens and lose a
        // frame; after a portrait change the new text should start directly.
        animatingType = false;
    }
    startRoutine(Applytext(line->dialogue));
}

// The speaker is lit and set to 0.4297 scale, against 0.42 when dimmed, so a talking character
// stands out slightly. A line without a sprite keeps the portrait already shown and starts its
// text at once.
void CutSceneManager::characterLine(DialogueContent& page, const Dialogue& line) {
    if (engine::Image* portrait = page.CharecterHolder.get()) {
        engine::tint(*portrait, kWhite, 0.2f);
        portrait->object().setLocalScale({kPortraitScale, kPortraitScale, kPortraitScale});
    }
    if (line.characterSprite.empty() || !page.CharecterHolder) {
        showNamePlate();
        readyTextBox(page, false);
        startRoutine(Applytext(line.dialogue));
    } else {
        changePortrait(page, line, true, [](CutSceneManager& p) { p.characterSetup(); });
    }
    playLineSound(page, line);
    toneExpression(page, line, kWhite, 0.2f);
}

// Runs after the portrait change, so it takes the line that is current by then and gives up if
// there is none.
void CutSceneManager::characterSetup() {
    DialogueContent* page = currentDialogue();
    const Dialogue* line = currentLine();
    if (!page || !line) {
        return;
    }
    showNamePlate();
    readyTextBox(*page, false);
    animatingType = false;
    startRoutine(Applytext(line->dialogue));
}

void CutSceneManager::readyTextBox(DialogueContent& page, bool italic) {
    if (engine::Text* text = page.TextBox.get()) {
        setItalic(*text, LanguageManager.get(), italic);
        // Assigned as one character rather than from a literal: g++ 12 at
        // -O2 warns wrongly of an overlapping copy for the literal.
        text->text.assign(1, ' ');
    }
}

// The name is written once the plate has faded in, or at once when the page has no plate. It is
// looked up at that moment, so it belongs to the line then current.
void CutSceneManager::showNamePlate() {
    DialogueContent* page = currentDialogue();
    engine::Image* plate = page ? page->TopDesign.get() : nullptr;
    const auto writeName = [](CutSceneManager& p) {
        if (const Dialogue* line = p.currentLine()) {
            p.startRoutine(p.ApplyName(line->name));
        }
    };
    if (plate) {
        engine::fade(*plate, 1, 0.2f).onComplete(onPlayer(Self(this), writeName));
    } else {
        writeName(*this);
    }
}

void CutSceneManager::playLineSound(DialogueContent& page, const Dialogue& line) {
    if (page.SFX_Clips.empty()) {
        return;
    }
    SoundManager* sound = soundManager();
    if (!sound) {
        return;
    }
    // Valid ids run from 0 to the clip count less one: with 3 clips, 2 plays, while 3 and -1 are
    // logged and stay silent. A page with no clips has returned earlier without a log line.
    if (line.SelectedClipID < 0 || static_cast<std::size_t>(line.SelectedClipID) >= page.SFX_Clips.size()) {
        services().log.line("cutscene " + object().name() + ": line " + line.dialogue + " names clip " +
                            std::to_string(line.SelectedClipID) + ", which its page does not have");
        return;
    }
    sound->CheckPlayableSFX(page.SFX_Clips[static_cast<std::size_t>(line.SelectedClipID)].shared());
}

// At most one copy is kept in `background`: the previous line's is destroyed first. The page's own
// background is hidden while a line brings one and comes back on the next line that does not.
void CutSceneManager::showLineBackground(DialogueContent& page, const Dialogue& line) {
    engine::Object* own = page.BackgroundImage.get();
    if (engine::Object* copy = background.get()) {
        world().destroy(copy);
        background.reset();
    }
    const engine::Object* lineBackground = line.bgObject.get();
    if (own) {
        own->setActive(!lineBackground);
    }
    if (lineBackground) {
        // Placed beside the page's own background so that it shares its parent; a page without one
        // takes the copy directly.
        engine::Object* copy = world().instantiate(*lineBackground, own ? own->parent() : &page.object());
        copy->setActive(true);
        background = copy->handle();
    }
}

// Tests again each frame, so a reader that turns up late is also picked up. Once it returns,
// LanguageManager is set and its table read, which the code after it relies on when it
// dereferences the reader.
engine::Routine CutSceneManager::waitForLanguage() {
    while (!LanguageManager || !LanguageManager->readFinished) {
        co_await engine::nextFrame();
    }
}

// The key is taken by value because the routine outlives the call that started it; a reference
// could dangle after the first wait.
engine::Routine CutSceneManager::Applytext(std::string Key) {
    if (animatingType) {
        if (DialogueContent* page = currentDialogue(); page && page->TextBox) {
            engine::completeTweens(*page->TextBox);
        }
        animatingType = false;
        // A frame passes between finishing the old reveal and starting the new one on the same
        // text box.
        co_await engine::nextFrame();
    }
    co_await waitForLanguage();
    const std::string text = lookUp(Key);
    DialogueContent* page = currentDialogue();
    const Dialogue* line = currentLine();
    engine::Text* box = page ? page->TextBox.get() : nullptr;
    if (box && line) {
        styleForLanguage(*box, *LanguageManager, FontSelector::Normal);
        const Self self(this);
        // The time comes from the id of the line current now, not from the translated text, so a
        // line takes equally long in every language.
        engine::revealText(*box, text, revealSecondsFor(line->dialogue), false)
            .onStart(onPlayer(self, [](CutSceneManager& p) { p.animatingType = true; }))
            .onComplete(onPlayer(self, [](CutSceneManager& p) { p.revealDone(); }));
    }
    co_await engine::nextFrame();
}

// Puts the expression in its final state even if its own fade was cut short: the line's sprite at
// native size, or, for a line without one, full alpha for a sprite that is set and zero for none.
void CutSceneManager::revealDone() {
    DialogueContent* page = currentDialogue();
    const Dialogue* line = currentLine();
    if (engine::Image* expression = page ? page->Expression.get() : nullptr) {
        if (line && !line->Expressions.empty()) {
            expression->sprite = line->Expressions;
            expression->setNativeSize();
        } else {
            engine::fade(*expression, expression->sprite.empty() ? 0.0f : 1.0f, 0.01f);
        }
    }
    animatingType = false;
}

engine::Routine CutSceneManager::ApplyName(std::string Key) {
    co_await waitForLanguage();
    // Stored even when the page has no title box; RunAnimationForScene compares the plate with it
    // on the next line.
    previousTitle = lookUp(Key);
    DialogueContent* page = currentDialogue();
    if (engine::Text* title = page ? page->TitleBox.get() : nullptr) {
        styleForLanguage(*title, *LanguageManager, FontSelector::Title);
        title->text = previousTitle;
    }
    co_await engine::nextFrame();
}

} // namespace gemsort
