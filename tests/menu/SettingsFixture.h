#pragma once

#include "platform/services/TempFolder.h"

#include "base/PrefKeys.h"
#include "menu/SettingsManager.h"
#include "menu/SettingsToggleSliderController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/ScreenGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/AnalyticsLines.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <fstream>
#include <string>
#include <vector>

namespace settingstest {

constexpr double kFrame = 1.0 / 60;

// The settings screen as the menu scene binds it, built in code: the screen's
// group, the settings manager below it, the four volume sliders and the
// interface slider, each with a mute toggle linked both ways through its
// listeners (the slider calls its channel's operation and its link, the
// toggle its link), the tabs with their buttons, the credits roll (two pages
// that take turns every 2 s) and the language list. Each test has its own
// services: a store in memory, its own folders, analytics collected there.
class SettingsScreen : public ::testing::Test {
protected:
    static constexpr std::array<const char*, 5> kSliderOperations{
        "SliderMainAudio", "SliderSFXAudio", "SliderMusicAudio", "SliderVOAudio", "SliderUIAudio"};
    static constexpr std::array<const char*, 3> kTabNames{"PopUpSound", "PopUpLanguage", "PopUpCredits"};

    SettingsScreen() {
        services.log.setQuiet(true);
        services.log.startCapture();
        services.analytics.setCollectionEnabled(true);
    }

    // The screen, then the frame in which it starts.
    void build() {
        screen = world.createObject("Settings")->addComponent<engine::ScreenGroup>();
        engine::Object* body = world.createObject("Body", &screen->object());
        body->setActive(false);
        settings = body->addComponent<gemsort::SettingsManager>();
        version = world.createObject("Version", body)->addComponent<engine::Text>();
        version->raycastTarget = false;
        settings->VersionControl = version;
        for (std::size_t i = 0; i < kSliderOperations.size(); ++i) {
            addChannel(*body, i);
        }
        for (const char* name : kTabNames) {
            auto* tab = world.createObject(name, body)->addComponent<engine::ScreenGroup>();
            settings->Tabs.emplace_back(tab);
            auto* button =
                world.createObject(std::string(name) + "Button", body)->addComponent<engine::Button>();
            // A label takes no taps, as in the scene.
            world.createObject("Label", &button->object())->addComponent<engine::Text>()->raycastTarget =
                false;
            settings->Buttons.emplace_back(button);
        }
        addCredits(*body);
        addLanguageList(*body);
        prepare();
        body->setActive(true);
        world.step(kFrame);
    }

    // What a test stores or binds before the screen starts.
    virtual void prepare() {}

    void stepSeconds(double seconds) {
        for (long long i = std::llround(seconds / kFrame); i > 0; --i) {
            world.step(kFrame);
        }
    }

    engine::Mixer& mixer() { return world.subsystem<engine::AudioSystem>().mixer(); }
    float level(const char* parameter) { return mixer().level(parameter).value_or(1000); }

    std::vector<nlohmann::json> events() const { return analyticsLines(services.analytics.eventsFile()); }

    servicestest::TempFolder folder;
    engine::Services services{{.dataPath = folder.path(), .persistentPath = folder.path()}};
    engine::World world{services};
    engine::ScreenGroup* screen = nullptr;
    gemsort::SettingsManager* settings = nullptr;
    engine::Text* version = nullptr;
    // By channel: master, effects, music, voice-over, interface.
    std::vector<engine::Slider*> sliders;
    std::vector<engine::Toggle*> toggles;
    engine::Animator* credits = nullptr;
    engine::Dropdown* list = nullptr;

private:
    static engine::PersistentListener listener(engine::Component* target, const char* operation) {
        return {engine::Handle<engine::Component>(target), operation, {}};
    }

    void addChannel(engine::Object& body, std::size_t channel) {
        auto* slider =
            world.createObject("Slider" + std::to_string(channel), &body)->addComponent<engine::Slider>();
        slider->setRange(-80, 0);
        auto* toggle =
            world.createObject("Mute" + std::to_string(channel), &body)->addComponent<engine::Toggle>();
        auto* sliderLink = slider->object().addComponent<gemsort::ToggleSliderController>();
        sliderLink->ToggleToControl = toggle;
        auto* toggleLink = toggle->object().addComponent<gemsort::ToggleSliderController>();
        toggleLink->SliderToControl = slider;
        slider->onValueChanged.addPersistentListener(listener(settings, kSliderOperations[channel]));
        slider->onValueChanged.addPersistentListener(listener(sliderLink, "UpdateToggle"));
        toggle->onValueChanged.addPersistentListener(listener(toggleLink, "UpdateSlider"));
        if (channel < 4) {
            settings->Sliders.emplace_back(slider);
        }
        sliders.push_back(slider);
        toggles.push_back(toggle);
    }

    void addCredits(engine::Object& body) {
        credits = body.addComponent<engine::Animator>();
        credits->states = {{"Page1", {}, {}, {}}, {"Page2", {}, {}, {}}};
        credits->transitions = {{"Page1", "Page2", {}, 2, 0}, {"Page2", "Page1", {}, 2, 0}};
        settings->AnimationToPlay = credits;
    }

    void addLanguageList(engine::Object& body) {
        list = world.createObject("LanguageList", &body)->addComponent<engine::Dropdown>();
        list->options = {"English", "Hebrew", "Hindi"};
        engine::Object* rows = world.createObject("Rows", &body);
        rows->setActive(false);
        world.createObject("Row", rows)->addComponent<engine::Toggle>();
        list->listTemplate = rows->handle();
        settings->LanguageList = list;
    }
};

} // namespace settingstest
