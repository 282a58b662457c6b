#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>

namespace engine {
class Dropdown;
} // namespace engine

namespace gemsort {

class LanguageReader;

// The text-language picker: a list of the language names the language
// reader knows, in the first-run popup and on the settings screen. Its
// choice goes to the reader, whose next frame reads the new language and
// rebuilds the menu in it. The list's entries are the names as the reader
// spells them; what the player sees of them is the list's own affair.
class LanguageDropDown : public engine::Behaviour<LanguageDropDown> {
public:
    static constexpr const char* kTypeName = "LanguageDropDown";

    // The list; its entries are language names, its caption the chosen one.
    engine::Handle<engine::Dropdown> LanguageDropdown;
    // Taken from the persistent manager object when unset.
    engine::Handle<LanguageReader> LanguageManager;
    // The language in force when the picker started.
    std::string LanguageLoaded;
    // The popup's confirm control, hidden while the list is open.
    engine::Handle<engine::Object> ConfirmButton;
    bool AutoEnable = false;
    bool ScrollPositionEnabler = false;

    // The popup's confirm: the choice is taken and the menu comes back in
    // it, without the popup.
    void ConfirmSelectedLanguage();
    // Takes the popup's choice.
    void DropDownControlPopup();
    // Takes the settings screen's choice; a new language reopens the menu
    // on the settings screen.
    void DropDownControl();
    // Closes the list.
    void HideElement();
    // Back to English, and the menu again.
    void ResetLang();

    // The language name of the chosen entry; empty without a list or entries.
    std::string chosenLanguage() const;

    void reflect(engine::Reflector& r) override;

protected:
    void start() override;
    void update() override;

private:
    LanguageReader* reader();
};

} // namespace gemsort
