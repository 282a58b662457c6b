#pragma once

#include "localisation/LanguageReader.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace gemsort {

// Which of the language's three fonts a text takes.
enum class FontSelector { Title = 0, SubTitle = 1, Normal = 2 };

const std::vector<std::string>& fontSelectorNames();

// Shows one entry of the language table on its object's text, in the font
// the language's script needs and in its reading direction. Also the lookup
// code uses to fetch a text by id; for that alone its object needs no text
// at all.
class TextObjectFinder : public engine::Behaviour<TextObjectFinder> {
public:
    static constexpr const char* kTypeName = "TextObjectFinder";

    // The text id shown.
    std::string Key;
    // Taken from the persistent manager object when unset.
    engine::Handle<LanguageReader> LanguageManager;
    FontSelector TypeOfFont = FontSelector::Normal;
    // Set to show the text again, with the table as it is, next frame.
    bool test = false;
    // The text on this object, if any.
    engine::Handle<engine::Text> tmpUGUIElement;
    // Right-align the text in right-to-left languages.
    bool Arabic = false;

    // Finds the text and the reader, then shows the text once the table is
    // ready. Public so that code which changes Key can show the new text.
    void Start();
    // Waits for the language table, then applies font, direction and text.
    engine::Routine Applytext();
    // The text of `key` in the current language; " " when the table has no
    // such id, or is not read yet. Does not wait.
    std::string getValue(const std::string& key);

    void reflect(engine::Reflector& r) override;

protected:
    void start() override { Start(); }
    void update() override;

private:
    // The reader, looked up on the manager object when unset and kept.
    LanguageReader* reader();
    // Scripts whose shaping breaks under synthetic bold or slant.
    void forceNormalStyle(const LanguageReader& languages);
};

} // namespace gemsort
