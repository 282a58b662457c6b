/*
 * Animates the speaker's portrait and the expression laid over it. The line paths call
 * changePortrait to swap the portrait and go on with their setup in its callback, and
 * toneExpression to tint or swap the face. A sprite is swapped at the end of a first fade, and its
 * callback reads the page and line current by then, so a fade that outlasts its line does not
 * bring back an old picture.
 */
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "story/CutSceneLineParts.h"
#include "story/CutSceneManager.h"
#include "story/DialogueContent.h"

namespace gemsort {
namespace {

using lineparts::kDimGrey;
using lineparts::onPlayer;
using lineparts::Self;

// An expression overlay that is a blank: set at once, never faded.
bool isBlank(const engine::Asset<engine::Sprite>& sprite) {
    // Goes by the sprite's name: "empty" in lower case, anywhere in it.
    return sprite.name().find("empty") != std::string::npos;
}

} // namespace

void CutSceneManager::hideBlankExpression(DialogueContent& page) {
    engine::Image* expression = page.Expression.get();
    if (expression && (expression->sprite.empty() || isBlank(expression->sprite))) {
        engine::fade(*expression, 0, 0.001f);
    }
}

// Speakers are told apart by the first three characters of the sprite name, so sprite names must
// keep that prefix per character. "ana_sad" after "ana_happy" is the same speaker; "bob_sad" is
// another. Names shorter than three are compared whole.
bool CutSceneManager::sameCharacter(const DialogueContent& page, const Dialogue& line) const {
    if (DialogueNo < 2) {
        return true;
    }
    const engine::Image* portrait = page.CharecterHolder.get();
    const std::string shown = portrait ? portrait->sprite.name().substr(0, 3) : std::string();
    return line.characterSprite.name().substr(0, 3) == shown;
}

// Leaves the portrait as it is when the current line has no sprite of its own.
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
        // The scale jumps at once while the tint takes 0.1 seconds.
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
    // Callers must have checked that the page has a portrait holder; it is dereferenced here
    // without a test.
    engine::Image& portrait = *page.CharecterHolder;
    const Self self(this);
    if (sameCharacter(page, line)) {
        engine::fade(portrait, 1, 0.1f).onComplete(onPlayer(self, [settled](CutSceneManager& p) {
            p.setLinePortrait();
            if (DialogueContent* shown = p.currentDialogue(); shown && shown->CharecterHolder) {
                engine::fade(*shown->CharecterHolder, 1, 0.1f);
            }
            // Runs as soon as the closing fade has been started, so the text need not wait for it
            // to end.
            settled(p);
        }));
    } else {
        engine::fade(portrait, 0.5f, 0.3f).onComplete(onPlayer(self, [settled](CutSceneManager& p) {
            p.setLinePortrait();
            DialogueContent* shown = p.currentDialogue();
            if (!shown || !shown->CharecterHolder) {
                // With the page or its portrait gone, `settled` is not run, so the line's text is
                // not started from here.
                return;
            }
            engine::fade(*shown->CharecterHolder, 1, 0.3f);
            const Self again(&p);
            // `settled` hangs on this longer fade: a new speaker's text is set up about 0.3 + 0.5
            // = 0.8 seconds after the change begins, against 0.1 for the same speaker.
            engine::fade(*shown->CharecterHolder, 1, 0.5f).onComplete(onPlayer(again, settled));
        }));
    }
    // Asked for by character lines; narrator and player lines pass false, as their portrait is
    // dimmed afterwards.
    if (secondFade) {
        engine::fade(portrait, 1, 0.1f);
    }
}

// The expression takes the line's tone: set or faded in when the line has
// one, else only tinted.
void CutSceneManager::toneExpression(DialogueContent& page, const Dialogue& line, engine::Color tone,
                                     float tintSeconds) {
    if (engine::Image* expression = page.Expression.get()) {
        if (line.Expressions.empty()) {
            // A plain tint takes a fixed 0.1 seconds; tintSeconds applies when the line brings its
            // own expression.
            engine::tint(*expression, tone, 0.1f);
        } else {
            showExpression(page, line, tone, tintSeconds);
        }
    }
}

// A blank overlay is set at once; another is tinted, half faded, then
// swapped and faded in.
void CutSceneManager::showExpression(DialogueContent& page, const Dialogue& line, engine::Color tintTo,
                                     float tintSeconds) {
    engine::Image* expression = page.Expression.get();
    if (!expression) {
        return;
    }
    // Both callers have made sure that the line has an expression. A blank one skips tint and
    // fade, and hideBlankExpression takes its alpha to 0 on the next pass through
    // RunAnimationForScene.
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
            // The new sprite may differ in size from the old one, so the image is resized before
            // it fades in.
            shown->Expression->setNativeSize();
            engine::fade(*shown->Expression, 1, 0.3f);
        }
    }));
}

} // namespace gemsort
