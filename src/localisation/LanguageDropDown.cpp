/*
 * Ties a dropdown of language names to the stored language and to the shared language reader. At
 * start the stored name selects the list entry; afterwards the popup and settings operations copy
 * the chosen entry into the reader's Language. They do not write the language preference
 * themselves; here only start and ResetLang do. The curMenuScreen preference carries the screen to
 * show across the menu's reload.
 */
#include "localisation/LanguageDropDown.h"

#include "base/AnalyticsEvents.h"
#include "base/PrefKeys.h"
#include "base/WellKnown.h"
#include "localisation/LanguageReader.h"
#include "localisation/LanguageTable.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Dropdown.h"

#include <algorithm>

namespace gemsort {

void LanguageDropDown::reflect(engine::Reflector& r) {
    r.field("LanguageDropdown", LanguageDropdown);
    r.field("LanguageManager", LanguageManager);
    r.field("LanguageLoaded", LanguageLoaded);
    r.field("ConfirmButton", ConfirmButton);
    r.field("AutoEnable", AutoEnable);
    r.field("ScrollPositionEnabler", ScrollPositionEnabler);
    r.operation("ConfirmSelectedLanguage", &LanguageDropDown::ConfirmSelectedLanguage);
    r.operation("DropDownControlPopup", &LanguageDropDown::DropDownControlPopup);
    r.operation("DropDownControl", &LanguageDropDown::DropDownControl);
    r.operation("HideElement", &LanguageDropDown::HideElement);
    r.operation("ResetLang", &LanguageDropDown::ResetLang);
}

// LanguageList reads LanguageManager directly and does not come through here, so its rows get
// fonts only while that handle is set.
LanguageReader* LanguageDropDown::reader() {
    return LanguageReader::kept(world(), LanguageManager);
}

// The empty check has to come first, because the list's value is then used directly as an index.
std::string LanguageDropDown::chosenLanguage() const {
    const engine::Dropdown* list = LanguageDropdown.get();
    if (!list || list->options.empty()) {
        return {};
    }
    return list->options[static_cast<std::size_t>(list->value())];
}

void LanguageDropDown::start() {
    reader();
    engine::PreferenceStore& prefs = services().prefs;
    // The default is stored before the read below, so from the first start on the preference is
    // present and LanguageLoaded agrees with it.
    if (!PrefKeys::language.isPresent(prefs)) {
        PrefKeys::language.set(prefs, kDefaultLanguage);
    }
    LanguageLoaded = PrefKeys::language.get(prefs);
    engine::Dropdown* list = LanguageDropdown.get();
    if (!list) {
        return;
    }
    // "Portuguese (BR)" finds its own entry, never "Portuguese (EU)": the
    // whole stored name must be inside the entry.
    const std::string wanted = engine::lowerAscii(LanguageLoaded);
    // The first entry that contains the stored name wins, and ASCII case is ignored on both sides.
    const auto match =
        std::find_if(list->options.begin(), list->options.end(), [&](const std::string& entry) {
            return engine::lowerAscii(entry).find(wanted) != std::string::npos;
        });
    list->hide();
    list->setValue(static_cast<int>(match - list->options.begin()));
}

void LanguageDropDown::update() {
    if (engine::Object* confirm = ConfirmButton.get()) {
        const engine::Dropdown* list = LanguageDropdown.get();
        // Set again each frame, so the control returns as soon as the list closes; without a list
        // it stays active.
        confirm->setActive(!(list && list->isExpanded()));
    }
}

void LanguageDropDown::DropDownControlPopup() {
    services().log.line("Language Changing");
    LanguageReader* languages = reader();
    if (languages) {
        languages->Language = chosenLanguage();
    }
    AnalyticsEvents::LanguageSelectedPopup.log(services().analytics, languages ? languages->Language : "");
    PrefKeys::curMenuScreen.set(services().prefs, MenuScreens::kMainMenu);
}

void LanguageDropDown::ConfirmSelectedLanguage() {
    // Only the key's presence marks the popup as confirmed, so storing 0 is enough.
    PrefKeys::LanguagePopup.set(services().prefs, 0);
    // The choice and the menu screen are settled before the scene load is requested, so that the
    // returning menu finds them in place.
    DropDownControlPopup();
    HideElement();
    world().loadSceneAsync(Scenes::kMainMenu);
}

void LanguageDropDown::DropDownControl() {
    LanguageReader* languages = reader();
    if (languages) {
        languages->Language = chosenLanguage();
    }
    const std::string chosen = languages ? languages->Language : "";
    AnalyticsEvents::LanguageSelectedSettings.log(services().analytics, chosen);
    // LanguageLoaded is not changed by a choice, so the comparison is with the language in force
    // at start and not with the previous pick.
    if (LanguageLoaded.find(chosen) == std::string::npos) {
        PrefKeys::curMenuScreen.set(services().prefs, MenuScreens::kSettings);
    }
}

void LanguageDropDown::HideElement() {
    if (engine::Dropdown* list = LanguageDropdown.get()) {
        list->hide();
    }
}

void LanguageDropDown::ResetLang() {
    PrefKeys::language.set(services().prefs, kDefaultLanguage);
    // Kept in step with the preference, since DropDownControl compares later choices with this
    // field.
    LanguageLoaded = kDefaultLanguage;
    world().loadSceneAsync(Scenes::kMainMenu);
}

} // namespace gemsort
