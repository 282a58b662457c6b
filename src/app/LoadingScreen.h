#pragma once

#include "platform/audio/ClipAssets.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {
class ScreenGroup;
class Text;
} // namespace engine

namespace gemsort {

class SoundManager;

// The cover drawn over the screen while a scene loads (object "LoadingScreen").
// Scenes show it before they leave and hide it once the next one is up.
class LoadingScreen : public engine::Behaviour<LoadingScreen> {
public:
    static constexpr const char* kTypeName = "LoadingScreen";

    // How long the cover takes to come or go, in seconds of game time.
    static constexpr float kFadeSeconds = 0.3f;

    // The cover group; at alpha 1 it hides everything behind it.
    engine::Handle<engine::ScreenGroup> TopCloud;
    engine::Handle<engine::Text> LoadingText;
    // Played as the cover comes.
    engine::ClipAsset LoadingSound;
    // Taken from the object tagged "music" when unset.
    engine::Handle<SoundManager> manageSound;
    engine::Vec3 StartTopCloudLocation{};
    engine::Vec3 EndTopCloudLocation{};
    // Cleared by ResetScreen; nothing sets it.
    bool Loaded = false;
    // Set in a scene to have the cover come at its first frame.
    bool animate = false;

    // Plays the loading sound and fades the cover in; its flags stay as they are.
    void LoadScreen();
    // Fades the cover out.
    void ResetScreen();

    void reflect(engine::Reflector& r) override;

protected:
    void update() override;

private:
    void fadeCover(float alpha);
};

} // namespace gemsort
