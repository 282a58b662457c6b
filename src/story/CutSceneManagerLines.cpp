#include "audio/SoundManager.h"
#include "base/WellKnown.h"
#include "localisation/LanguageReader.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "story/CutSceneManager.h"
#include "story/DialogueContent.h"
#include "story/StoryText.h"
#include "story/SubSceneManager.h"
#include "story/TapEvent.h"

#include <functional>

namespace gemsort {
namespace {

using Self = engine::Handle<CutSceneManager>;

// The colour narrator and player lines dim the portrait to, so the listener
// stays in view in grey.
constexpr engine::Color kDimGrey{150.0f / 255, 150.0f / 255, 150.0f / 255, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

// An expression overlay that is a blank: set at once, never faded.
bool isBlank(const engine::Asset<engine::Sprite>& sprite) {
    return sprite.name().find("empty") != std::string::npos;
}

// Runs `act` on the player when it is still there.
std::function<void()> onPlayer(const Self& self, std::function<void(CutSceneManager&)> act) {
    return [self, act = std::move(act)] {
        if (CutSceneManager* player = self.get()) {
            act(*player);
        }
    };
}

// Hands a control's tap to `act`, in place of what earlier code gave it;
// the listeners bound in the content stay.
void bindTap(engine::Button* button, std::function<void()> act) {
    if (!button) {
        return;
    }
    engine::Event<>* tapped = tapEventOf(*button);
    if (!tapped) {
        logFor(button->object(),
               "cutscene control " + button->object().name() + " has no tap feedback to act on");
        return;
    }
    tapped->removeAllListeners();
    tapped->addListener(std::move(act));
}

void emptyText(engine::Text* text, const char* with = "") {
    if (text) {
        text->text = with;
    }
}

} // namespace

DialogueContent* CutSceneManager::currentDialogue() const {
    const engine::Object* page = currentScene.get();
    return page ? page->getComponent<DialogueContent>() : nullptr;
}

const Dialogue* CutSceneManager::currentLine() const {
    const DialogueContent* page = currentDialogue();
    if (!page || DialogueNo < 0 || static_cast<std::size_t>(DialogueNo) >= page->dialogues.size()) {
        return nullptr;
    }
    return &page->dialogues[static_cast<std::size_t>(DialogueNo)];
}

SoundManager* CutSceneManager::soundManager() const {
    engine::Object* manager = world().findWithTag(Tags::kMusic);
    return manager ? manager->getComponent<SoundManager>() : nullptr;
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
    if (!skipButton) {
        if (engine::Object* found = page.find(kSkipPath)) {
            skipButton = found->getComponent<engine::Button>();
        }
    }
    bindTap(skipButton.get(), onPlayer(Self(this), [](CutSceneManager& p) { p.SkipButtonFunction(); }));
}

void CutSceneManager::hideBlankExpression(DialogueContent& page) {
    engine::Image* expression = page.Expression.get();
    if (expression && (expression->sprite.empty() || isBlank(expression->sprite))) {
        engine::fade(*expression, 0, 0.001f);
    }
}

void CutSceneManager::NextbuttonFunction() {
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
    if (animatingType && page && page->TextBox) {
        engine::completeTweens(*page->TextBox);
    }
}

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
        next->interactable = DialogueNo != lines;
    }
    if (!line) {
        CutSceneEnd();
        return;
    }
    if (page->onlyDialogues) {
        emptyText(page->TextBox.get());
        startRoutine(Applytext(line->dialogue));
        return;
    }
    emptyText(page->TextBox.get());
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

bool CutSceneManager::sameCharacter(const DialogueContent& page, const Dialogue& line) const {
    if (DialogueNo < 2) {
        return true;
    }
    const engine::Image* portrait = page.CharecterHolder.get();
    const std::string shown = portrait ? portrait->sprite.name().substr(0, 3) : std::string();
    return line.characterSprite.name().substr(0, 3) == shown;
}

void CutSceneManager::setLinePortrait() {
    DialogueContent* page = currentDialogue();
    const Dialogue* line = currentLine();
    if (page && page->CharecterHolder && line && !line->characterSprite.empty()) {
        page->CharecterHolder->sprite = line->characterSprite;
    }
}

void CutSceneManager::dimPortrait(DialogueContent& page) {
    if (engine::Image* portrait = page.CharecterHolder.get()) {
        engine::tint(*portrait, kDimGrey, 0.1f);
        portrait->object().setLocalScale({kDimmedPortraitScale, kDimmedPortraitScale, kDimmedPortraitScale});
    }
    if (engine::Image* expression = page.Expression.get()) {
        engine::tint(*expression, kDimGrey, 0.1f);
    }
}

// Brings the line's portrait in: a quick swap for the same speaker, a
// slower one through half alpha for another, then `settled` runs.
void CutSceneManager::changePortrait(DialogueContent& page, const Dialogue& line, bool secondFade,
                                     std::function<void(CutSceneManager&)> settled) {
    engine::Image& portrait = *page.CharecterHolder;
    const Self self(this);
    if (sameCharacter(page, line)) {
        engine::fade(portrait, 1, 0.1f).onComplete(onPlayer(self, [settled](CutSceneManager& p) {
            p.setLinePortrait();
            if (DialogueContent* shown = p.currentDialogue(); shown && shown->CharecterHolder) {
                engine::fade(*shown->CharecterHolder, 1, 0.1f);
            }
            settled(p);
        }));
    } else {
        engine::fade(portrait, 0.5f, 0.3f).onComplete(onPlayer(self, [settled](CutSceneManager& p) {
            p.setLinePortrait();
            DialogueContent* shown = p.currentDialogue();
            if (!shown || !shown->CharecterHolder) {
                return;
            }
            engine::fade(*shown->CharecterHolder, 1, 0.3f);
            const Self again(&p);
            engine::fade(*shown->CharecterHolder, 1, 0.5f).onComplete(onPlayer(again, settled));
        }));
    }
    if (secondFade) {
        engine::fade(portrait, 1, 0.1f);
    }
}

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
        animatingType = false;
    }
    startRoutine(Applytext(line->dialogue));
}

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
        text->text = " ";
    }
}

// The expression takes the line's tone: set or faded in when the line has
// one, else only tinted.
void CutSceneManager::toneExpression(DialogueContent& page, const Dialogue& line, engine::Color tone,
                                     float tintSeconds) {
    if (engine::Image* expression = page.Expression.get()) {
        if (line.Expressions.empty()) {
            engine::tint(*expression, tone, 0.1f);
        } else {
            showExpression(page, line, tone, tintSeconds);
        }
    }
}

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
    if (line.SelectedClipID < 0 || static_cast<std::size_t>(line.SelectedClipID) >= page.SFX_Clips.size()) {
        services().log.line("cutscene " + object().name() + ": line " + line.dialogue + " names clip " +
                            std::to_string(line.SelectedClipID) + ", which its page does not have");
        return;
    }
    sound->CheckPlayableSFX(page.SFX_Clips[static_cast<std::size_t>(line.SelectedClipID)].shared());
}

// A blank overlay is set at once; another is tinted, half faded, then
// swapped and faded in.
void CutSceneManager::showExpression(DialogueContent& page, const Dialogue& line, engine::Color tintTo,
                                     float tintSeconds) {
    engine::Image* expression = page.Expression.get();
    if (!expression) {
        return;
    }
    if (isBlank(line.Expressions)) {
        expression->sprite = line.Expressions;
        return;
    }
    engine::tint(*expression, tintTo, tintSeconds);
    engine::fade(*expression, 0.7f, 0.4f).onComplete(onPlayer(Self(this), [](CutSceneManager& p) {
        DialogueContent* shown = p.currentDialogue();
        const Dialogue* now = p.currentLine();
        if (shown && shown->Expression && now && !now->Expressions.empty()) {
            shown->Expression->sprite = now->Expressions;
            shown->Expression->setNativeSize();
            engine::fade(*shown->Expression, 1, 0.3f);
        }
    }));
}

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
        engine::Object* copy = world().instantiate(*lineBackground, own ? own->parent() : &page.object());
        copy->setActive(true);
        background = copy->handle();
    }
}

engine::Routine CutSceneManager::waitForLanguage() {
    while (!LanguageManager || !LanguageManager->readFinished) {
        co_await engine::nextFrame();
    }
}

engine::Routine CutSceneManager::Applytext(std::string Key) {
    if (animatingType) {
        if (DialogueContent* page = currentDialogue(); page && page->TextBox) {
            engine::completeTweens(*page->TextBox);
        }
        animatingType = false;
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
        engine::revealText(*box, text, revealSecondsFor(line->dialogue), false)
            .onStart(onPlayer(self, [](CutSceneManager& p) { p.animatingType = true; }))
            .onComplete(onPlayer(self, [](CutSceneManager& p) { p.revealDone(); }));
    }
    co_await engine::nextFrame();
}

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
    previousTitle = lookUp(Key);
    DialogueContent* page = currentDialogue();
    if (engine::Text* title = page ? page->TitleBox.get() : nullptr) {
        styleForLanguage(*title, *LanguageManager, FontSelector::Title);
        title->text = previousTitle;
    }
    co_await engine::nextFrame();
}

} // namespace gemsort
