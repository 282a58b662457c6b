#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>

namespace engine {
class Button;
} // namespace engine

namespace gemsort {

// The voice-over picker: two buttons, "Kannada" and "English". The chosen
// language's button is made not interactable, which is how it shows as
// chosen. The choice is stored under "VOSelected", where the cutscene
// loaders read it the next time they load; nothing reloads.
class VOChooser : public engine::Behaviour<VOChooser> {
public:
    static constexpr const char* kTypeName = "VOChooser";

    static constexpr const char* kKannada = "Kannada";
    static constexpr const char* kEnglish = "English";

    engine::Handle<engine::Button> English;
    engine::Handle<engine::Button> Kannada;
    // Optional marks shown on the chosen button, since a button that only
    // stops taking taps looks no different.
    engine::Handle<engine::Object> EnglishChosen;
    engine::Handle<engine::Object> KannadaChosen;

    // The buttons' choice, "Kannada" or "English".
    void SetVOLang(const std::string& VOSelected);
    // Back to Kannada, as on a fresh install.
    void ResetLang();

    void reflect(engine::Reflector& r) override;

protected:
    void start() override;

private:
    // Shows `chosen` as the chosen button; a name that holds neither
    // language changes nothing.
    void showChosen(const std::string& chosen);
    // Kannada's button chosen, or English's.
    void setChosen(bool kannada);
};

} // namespace gemsort
