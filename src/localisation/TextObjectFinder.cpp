/*
 * Puts a text from the language table onto the object's own text. Start finds that text and the
 * reader, then launches Applytext, a routine that waits frame by frame for the table before it
 * sets direction, font, style and words. getValue is a separate path that answers at once from the
 * table as it stands.
 */
#include "localisation/TextObjectFinder.h"

#include "platform/core/Reflect.h"
#include "platform/core/World.h"

#include <utility>

namespace gemsort {

const std::vector<std::string>& fontSelectorNames() {
    // Same order as the values of FontSelector, 0 to 2; a change to one needs the same change to
    // the other.
    static const std::vector<std::string> names{"Title", "SubTitle", "Normal"};
    return names;
}

void TextObjectFinder::reflect(engine::Reflector& r) {
    r.field("Key", Key);
    r.field("LanguageManager", LanguageManager);
    r.field("TypeOfFont", TypeOfFont, fontSelectorNames());
    r.field("test", test);
    r.field("Arabic", Arabic);
}

LanguageReader* TextObjectFinder::reader() {
    return LanguageReader::kept(world(), LanguageManager);
}

void TextObjectFinder::Start() {
    tmpUGUIElement = getComponent<engine::Text>();
    LanguageReader* languages = reader();
    if (!languages) {
        return;
    }
    // Alignment depends on the language's name alone, so it need not wait for the table.
    if (readsRightToLeft(languages->Language) && Arabic && tmpUGUIElement) {
        tmpUGUIElement->alignment = engine::TextAlignment::TopRight;
    }
    startRoutine(Applytext());
}

engine::Routine TextObjectFinder::Applytext() {
    // The handle is tested again after each frame, because the reader may go while the routine
    // waits. A language whose file is missing keeps the routine waiting here.
    while (LanguageManager && !LanguageManager->readFinished) {
        co_await engine::nextFrame();
    }
    // The reader only goes with the manager object, at the end of a run.
    const LanguageReader* languages = LanguageManager.get();
    if (!languages) {
        co_return;
    }
    engine::Text* shown = tmpUGUIElement.get();
    if (readsRightToLeft(languages->Language) && shown) {
        shown->rightToLeft = true;
    }
    // The normal font decides for all three roles: while it is empty, a title or subtitle also
    // keeps the font it has.
    if (!languages->SelectedFontNormal.empty() && shown) {
        switch (TypeOfFont) {
        case FontSelector::Title:
            shown->font = languages->SelectedFontTitle;
            break;
        case FontSelector::SubTitle:
            shown->font = languages->SelectedFontSubtitle;
            break;
        case FontSelector::Normal:
            shown->font = languages->SelectedFontNormal;
            break;
        }
    }
    std::string value = languages->textOr(Key, " ");
    forceNormalStyle(*languages);
    if (shown) {
        shown->text = std::move(value);
    }
}

// Besides the lookup, this puts the object's own text in the plain style where the language needs
// it, provided Start has found such a text.
std::string TextObjectFinder::getValue(const std::string& key) {
    const LanguageReader* languages = reader();
    if (!languages) {
        return " ";
    }
    std::string value = languages->textOr(key, " ");
    forceNormalStyle(*languages);
    return value;
}

void TextObjectFinder::forceNormalStyle(const LanguageReader& languages) {
    if (needsPlainStyle(languages.Language) && tmpUGUIElement) {
        tmpUGUIElement->fontStyle = engine::FontStyle::Normal;
    }
}

void TextObjectFinder::update() {
    if (test) {
        test = false;
        // Start is bypassed, so the text and reader already held are used and the alignment is
        // left alone; with no reader held the routine ends at once.
        startRoutine(Applytext());
    }
}

} // namespace gemsort
