#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>

namespace gemsort {

class LoadingScreen;

// Plays the cutscene a menu or tutorial scene was asked for. A launcher
// stores the holder's name under "CutSceneName" and 1 under "LoadCutScene",
// then asks this component to look; at the next frame the holder is copied
// from "CutSceneHolder/" to the top of the scene and the menu is hidden while
// it plays. The requests live in the preference store, so they survive the
// scene loads in between.
class MenuToCutScene : public engine::Behaviour<MenuToCutScene> {
public:
    static constexpr const char* kTypeName = "MenuToCutScene";

    // The holder name last read from "CutSceneName".
    std::string ToLoad;
    // Root of the menu screens, hidden while a holder plays.
    engine::Handle<engine::Object> MenuScene;
    // The holder loaded, while it lives.
    engine::Handle<engine::Object> Cutscene;
    engine::Handle<engine::Object> LoadingScene;
    // A load is asked for at the next frame.
    bool LoadCScene = false;
    // Found as the object "LoadingScreen" when unset.
    engine::Handle<LoadingScreen> Loading;

    // Takes a stored request: the holder loads at the next frame.
    void CheckForUpdate();
    // Loads the requested holder over the menu and lifts the loading cover.
    void LoadCutScene();
    // Removes the holder and gives the menu back.
    void DeleteCutScene();
    // Asks for the opening cutscene of a first play, after which the menu
    // opens on the level select screen.
    void LoadIntroStuffs();

    void reflect(engine::Reflector& r) override;

protected:
    void start() override;
    void update() override;

private:
    LoadingScreen* loadingScreen();
    // No holder of that name: the request is dropped and the story goes on
    // where the holder would have led. True when the player leaves the menu.
    bool goOnWithout(const std::string& holder);
    // Set by a request whose holder is missing and whose story goes on on
    // the menu itself: the menu stays as it is.
    bool menuStays_ = false;
};

} // namespace gemsort
