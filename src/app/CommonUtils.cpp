/*
 * Turns reflected button calls into scene loads, pause changes and sounds. LoadLevel, LoadTutorial
 * and LoadMenu all end in StartLoadlevel, which raises the cover, waits, stops the music and then
 * requests the load; LoadAsync goes straight to the world instead. Pausing and resuming share the
 * world's time scale and the mixer's group pauses, so a pause must be undone before anything waits
 * on game time. The callbacks given to the services at start-up hold references to services, not
 * to this component.
 */
#include "app/CommonUtils.h"

#include "base/AnalyticsEvents.h"
#include "app/DriverSound.h"
#include "app/LoadingScreen.h"
#include "app/PuzzleDriver.h"
#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "base/LevelSelection.h"
#include "base/PrefKeys.h"
#include "base/WellKnown.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenGroup.h"

namespace gemsort {

void CommonUtils::awake() {
    engine::SocialClient& social = services().social;
    if (social.isInitialized()) {
        social.activateApp();
        return;
    }
    engine::Log& log = services().log;
    // The callback checks again because initialisation can end without success. It captures the
    // two services and not `this`, so it does not depend on the component still existing.
    social.init([&social, &log] {
        if (social.isInitialized()) {
            social.activateApp();
        } else {
            log.line("social network not initialised");
        }
    });
}

void CommonUtils::OnAnalyticsStatus(engine::Services& services,
                                    engine::AnalyticsClient::DependencyStatus status) {
    if (status == engine::AnalyticsClient::DependencyStatus::Available) {
        services.analytics.setCollectionEnabled(true);
        return;
    }
    services.log.line("Could not resolve all dependencies of the analytics service: status " +
                      std::to_string(static_cast<int>(status)));
}

void CommonUtils::start() {
    // The services outlive the worker that runs the action.
    engine::Services& run = services();
    run.analytics.checkAndFixDependenciesAsync([&run](auto status) { OnAnalyticsStatus(run, status); });
    // The result is ignored: outside the puzzle scene there is no driver object, and the handle
    // just stays unset.
    takePuzzleDriver(world(), gamemanager);
    if (engine::Button* button = tutorialButton.get()) {
        // Only the key's presence counts; a stored 0 shows the button too.
        button->object().setActive(PrefKeys::showSkip.isPresent(services().prefs));
    }
}

void CommonUtils::LoadLevel(const std::string& levelString) {
    startRoutine(StartLoadlevel(levelString));
}

void CommonUtils::LoadTutorial(const std::string& levelString) {
    AnalyticsEvents::TutorialClicked.log(services().analytics, 1);
    PrefKeys::curMenuScreen.set(services().prefs, MenuScreens::kSettings);
    startRoutine(StartLoadlevelT(levelString));
}

void CommonUtils::LoadMenu(const std::string& levelString) {
    // Must come before the routine starts: StartLoadlevel waits in game time, which stands still
    // at time scale 0, so leaving from a pause would never reach the load.
    resumeWorld(world());
    LevelSelection::LevelClicked = false;
    PrefKeys::curMenuScreen.set(services().prefs, levelString);
    startRoutine(StartLoadlevel(Scenes::kMainMenu));
}

// The name is taken by value because a routine outlives the call that starts it; a reference could
// dangle after the first suspension.
engine::Routine CommonUtils::LoadAsync(std::string level) {
    const auto load = world().loadSceneAsync(std::move(level));
    while (!load->isDone()) {
        co_await engine::nextFrame();
    }
}

engine::Routine CommonUtils::StartLoadlevel(std::string levelString) {
    if (engine::Object* holder = world().findByName(Names::kLoadingScreen)) {
        if (auto* screen = holder->getComponent<LoadingScreen>()) {
            screen->LoadScreen();
        } else {
            // A missing cover is only logged; the wait and the load still follow.
            services().log.line("CommonUtils: the object LoadingScreen has no loading screen");
        }
    }
    co_await engine::seconds(kCoverSeconds);
    // Looked up after the wait, so the music plays on while the cover comes in.
    if (SoundManager* sound = musicManager(world(), manageSound)) {
        sound->BGMStop();
    }
    world().loadSceneAsync(std::move(levelString));
    co_await engine::nextFrame();
}

engine::Routine CommonUtils::StartLoadlevelT(std::string levelString) {
    co_await StartLoadlevel(std::move(levelString));
}

void CommonUtils::ExitGame() {
    services().app.quit();
}

void CommonUtils::PlaySound() {
    playDriverSound(world(), gamemanager, manageSound, kRestart, kTypeName);
}

void CommonUtils::PauseGame(engine::ScreenGroup& PauseCanvas) {
    playDriverSound(world(), gamemanager, manageSound, kPause, kTypeName);
    pauseWorld(world(), PauseCanvas);
}

void CommonUtils::UnPauseGame(engine::ScreenGroup& PauseCanvas) {
    // ToHide is optional, and an unset handle skips only this step.
    if (engine::Object* hidden = ToHide.get()) {
        hidden->setActive(false);
    }
    resumeWorld(world());
    PauseCanvas.hide();
    playDriverSound(world(), gamemanager, manageSound, kPause, kTypeName);
}

void CommonUtils::pauseWorld(engine::World& world, engine::ScreenGroup& popup) {
    world.time().timeScale = 0;
    popup.show();
    engine::Mixer& mixer = world.subsystem<engine::AudioSystem>().mixer();
    // Only these two groups are held, which leaves the others audible while the time scale is 0.
    for (const engine::MixerGroup held : {engine::MixerGroup::Music, engine::MixerGroup::VoiceOver}) {
        mixer.setPaused(held, true);
    }
}

void CommonUtils::resumeWorld(engine::World& world) {
    world.time().timeScale = 1;
    engine::Mixer& mixer = world.subsystem<engine::AudioSystem>().mixer();
    // Lifts the pause of the mixer as a whole; the group pauses set by pauseWorld are separate and
    // are lifted one by one below.
    mixer.setPaused(false);
    for (const engine::MixerGroup held : {engine::MixerGroup::Music, engine::MixerGroup::VoiceOver}) {
        mixer.setPaused(held, false);
    }
}

void CommonUtils::TurnOffTutorial(engine::ScreenGroup& PauseCanvas) {
    // Alpha and input blocking are cleared first, so the group is already invisible and lets
    // presses through however soon the destruction takes effect.
    PauseCanvas.alpha = 0;
    PauseCanvas.blocksInput = false;
    world().destroy(&PauseCanvas.object());
}

void CommonUtils::reflect(engine::Reflector& r) {
    r.field("gamemanager", gamemanager);
    r.field("faderObject", faderObject);
    r.field("tutorialButton", tutorialButton);
    r.field("ToHide", ToHide);
    r.field("manageSound", manageSound);
    r.field("resume", resume);
    r.operation("LoadLevel", &CommonUtils::LoadLevel);
    r.operation("LoadTutorial", &CommonUtils::LoadTutorial);
    r.operation("LoadMenu", &CommonUtils::LoadMenu);
    // LoadAsync only returns a routine, so the operation has to start it as well; the other
    // loading operations do that inside their own bodies.
    r.operation("LoadAsync", [](CommonUtils& utils, std::string level) {
        utils.startRoutine(utils.LoadAsync(std::move(level)));
    });
    r.operation("ExitGame", &CommonUtils::ExitGame);
    r.operation("PlaySound", &CommonUtils::PlaySound);
    r.operation("PauseGame", &CommonUtils::PauseGame);
    r.operation("UnPauseGame", &CommonUtils::UnPauseGame);
    r.operation("TurnOffTutorial", &CommonUtils::TurnOffTutorial);
}

} // namespace gemsort
