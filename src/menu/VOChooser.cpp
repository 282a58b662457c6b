/*
 * Stores the chosen voice-over language and shows it on two buttons. start(), SetVOLang() and
 * ResetLang() all end in setChosen(), except on a first start or with text that names neither
 * language.
 */
#include "menu/VOChooser.h"

#include "base/AnalyticsEvents.h"
#include "base/PrefKeys.h"
#include "platform/core/Reflect.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"

namespace gemsort {
namespace {

// The chosen button cannot be pressed again and its mark is shown; either handle may be empty.
void markButton(const engine::Handle<engine::Button>& button, const engine::Handle<engine::Object>& mark,
                bool chosen) {
    if (engine::Button* shown = button.get()) {
        shown->setInteractable(!chosen);
    }
    if (engine::Object* shown = mark.get()) {
        shown->setActive(chosen);
    }
}

} // namespace

// One flag drives both buttons, so they cannot both be marked as chosen.
void VOChooser::setChosen(bool kannada) {
    markButton(Kannada, KannadaChosen, kannada);
    markButton(English, EnglishChosen, !kannada);
}

void VOChooser::reflect(engine::Reflector& r) {
    r.field("English", English);
    r.field("Kannada", Kannada);
    r.field("EnglishChosen", EnglishChosen);
    r.field("KannadaChosen", KannadaChosen);
    r.operation("SetVOLang", &VOChooser::SetVOLang);
    r.operation("ResetLang", &VOChooser::ResetLang);
}

void VOChooser::showChosen(const std::string& chosen) {
    // Matches by substring and tests Kannada first, so text holding both names counts as Kannada.
    // Text with neither leaves the buttons alone.
    if (chosen.find(kKannada) != std::string::npos) {
        setChosen(true);
    } else if (chosen.find(kEnglish) != std::string::npos) {
        setChosen(false);
    }
}

// A fresh install keeps the buttons as the scene has them.
void VOChooser::start() {
    engine::PreferenceStore& prefs = services().prefs;
    if (!PrefKeys::VOSelected.isPresent(prefs)) {
        PrefKeys::VOSelected.set(prefs, kKannada);
        return;
    }
    const std::string stored = PrefKeys::VOSelected.get(prefs);
    // Reduces longer stored text to the plain language name; unrecognised text stays in the store.
    if (stored.find(kKannada) != std::string::npos) {
        PrefKeys::VOSelected.set(prefs, kKannada);
    } else if (stored.find(kEnglish) != std::string::npos) {
        PrefKeys::VOSelected.set(prefs, kEnglish);
    }
    showChosen(stored);
}

void VOChooser::SetVOLang(const std::string& VOSelected) {
    // Stored as given; the next start() reduces it to the plain name.
    PrefKeys::VOSelected.set(services().prefs, VOSelected);
    AnalyticsEvents::VoiceOverSelected.log(services().analytics, VOSelected);
    showChosen(VOSelected);
}

// Same result as choosing Kannada, but without logging an analytics event.
void VOChooser::ResetLang() {
    setChosen(true);
    PrefKeys::VOSelected.set(services().prefs, kKannada);
}

} // namespace gemsort
