#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/services/AnalyticsClient.h"

#include <cstddef>
#include <string>

namespace engine {
class Button;
class Image;
class ScreenGroup;
class Services;
class World;
} // namespace engine

namespace gemsort {

class PuzzleDriver;
class SoundManager;

// The shell's operations for the buttons of the menu's settings screen and of
// the puzzle scene (object "CommonUtils"): leaving for another scene behind
// the loading screen, the puzzle's pause, quitting. It also brings up the
// social and analytics services as the scene starts.
class CommonUtils : public engine::Behaviour<CommonUtils> {
public:
    static constexpr const char* kTypeName = "CommonUtils";

    // Game time the loading screen shows before the music fades and the load
    // begins, so the cover is up before the scene goes.
    static constexpr double kCoverSeconds = 1.0;

    // The puzzle driver, taken from "Sorting Game Script" when unset.
    engine::Handle<PuzzleDriver> gamemanager;
    engine::Handle<engine::Image> faderObject;
    // The settings screen's tutorial button, shown once the tutorial is done.
    engine::Handle<engine::Button> tutorialButton;
    // Deactivated when a pause ends, when set.
    engine::Handle<engine::Object> ToHide;
    // Taken from the object tagged "music" when unset.
    engine::Handle<SoundManager> manageSound;
    engine::Handle<engine::Button> resume;

    // Loads the scene `levelString` behind the loading screen.
    void LoadLevel(const std::string& levelString);
    // Starts the tutorial from the settings screen, to which the menu returns.
    void LoadTutorial(const std::string& levelString);
    // Back to the menu scene, opening its screen `levelString`, unpaused.
    void LoadMenu(const std::string& levelString);
    // Loads the scene `level` asynchronously; ends once the load is done.
    engine::Routine LoadAsync(std::string level);
    void ExitGame();
    // The puzzle's button sound; nothing outside the puzzle scene.
    void PlaySound();
    // Stops game time and shows the pause group.
    void PauseGame(engine::ScreenGroup& PauseCanvas);
    // Starts game time again and hides the pause group.
    void UnPauseGame(engine::ScreenGroup& PauseCanvas);
    // Hides a tutorial group and removes it for good.
    void TurnOffTutorial(engine::ScreenGroup& PauseCanvas);

    // The game's pause, for every way in: game time stops, `popup` shows, and
    // the music and the voice-over hold where they are. Effects and interface
    // sounds still play, so the pause sound and the popup's clicks are heard.
    static void pauseWorld(engine::World& world, engine::ScreenGroup& popup);
    // Back to play, for every way out: game time runs again and every sound
    // plays on, whichever pause held it.
    static void resumeWorld(engine::World& world);

    // Shows the loading screen, waits, fades the music out and loads
    // `levelString`; ends at the frame after the load began.
    engine::Routine StartLoadlevel(std::string levelString);
    engine::Routine StartLoadlevelT(std::string levelString);

    // What the analytics check's result does, on the worker thread that
    // delivers it: switch the collection of `services` on, or log why not.
    // It touches nothing of the game, and of the services only the two
    // that may be used from any thread.
    static void OnAnalyticsStatus(engine::Services& services,
                                  engine::AnalyticsClient::DependencyStatus status);

    void reflect(engine::Reflector& r) override;

protected:
    void awake() override;
    void start() override;
};

} // namespace gemsort
