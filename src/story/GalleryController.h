#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class ScreenGroup;
} // namespace engine

namespace gemsort {

class CutSceneManager;
class CutSceneMenu;
class GenericPopup;
class PreventDeselectionGroup;
class SoundManager;

// The menu's gallery: tabs of entries the story unlocks, cutscenes to play
// again and pictures to open full screen. Whether an entry is open is kept
// in the preference store under the entry object's own name, written by the
// story as it goes; the gallery only reads it, and tells the player once
// about every entry that has opened since the last visit.
class GalleryController : public engine::Behaviour<GalleryController> {
public:
    static constexpr const char* kTypeName = "GalleryController";

    // The resource folder the gallery's pictures are named in.
    static constexpr const char* kPictureFolder = "TextureHolder/";
    // An entry's child of this name covers it while it is locked, so that
    // the player sees which entries are still to come.
    static constexpr const char* kLockCover = "Lock";
    static constexpr const char* kNoticeObject = "GalleryNotice";

    // Copied to play a gallery cutscene; its name holds "Gallery" and its
    // scene name is empty, so that the copy hands back here when it ends.
    engine::Handle<CutSceneManager> LoadCutScene;
    // The copy playing now.
    engine::Handle<engine::Object> Cutscene;
    // The menu whose landing and level select screens a cutscene hides;
    // the one on the object tagged "MenuManager" when unset.
    engine::Handle<CutSceneMenu> manager;
    // The lockable entries; each object's name is its preference key.
    std::vector<engine::Handle<engine::Object>> CutSceneButtons;
    // Whether the entry looked at last is open.
    bool isUnlocked = false;
    // One group per tab, and the tab buttons in the same order; each button
    // has a label among its children.
    std::vector<engine::Handle<engine::ScreenGroup>> Tabs;
    std::vector<engine::Handle<engine::Button>> Buttons;
    engine::Color NonSelectedColor;
    float NonFontSize = 36;
    engine::Color SelectedColor;
    float FontSize = 40;
    // The notice of newly opened entries, closing by itself; found as the
    // object "GalleryNotice" when unset, and none without one. It lies over
    // every screen, since the menu tells of new entries as it starts.
    engine::Handle<GenericPopup> Notification;
    // Taken from the persistent manager object when unset.
    engine::Handle<PreventDeselectionGroup> ControllerManager;
    engine::Handle<SoundManager> soundManage;
    // The full-screen picture and its viewer.
    engine::Handle<engine::Image> BigPIctureHolder;
    engine::Handle<engine::ScreenGroup> PictureCanvas;

    // Makes each entry's button usable exactly when the entry is open.
    void LockedStatus();
    // Tells once about each entry open since the last time: the entry is
    // marked as told, and the notice opens.
    void LockedStatusPopup();
    // Shows tab `SelectedCanvas` and hides the others, marking its button.
    void TabController(int SelectedCanvas);
    // Plays page `CutSceneToLoad` on a copy of the template, the rest of the
    // menu hidden and the music stopped.
    void StartCutScene(const std::string& CutSceneToLoad);
    // Asks the menu's launcher for the holder `holder`, played over the
    // menu as a first play plays the opening: for a tale told by a holder of
    // its own rather than by pages.
    void StartMenuCutScene(const std::string& holder);
    // Hides / shows the menu screens behind a gallery cutscene.
    void HideElements();
    void UnHideElements();
    // Opens the picture `ImageToLoad` full screen; the viewer opens even
    // when there is no such picture.
    void OpenPicture(const std::string& ImageToLoad);
    // Empties and closes the picture viewer.
    void ClosePicture();
    // The number stored under `level`, 0 when absent.
    int GetUnlockedStatusInPrefs(const std::string& level) const;

    // The sprite a picture resource "TextureHolder/<name>" is: the game's
    // picture of that name. Nothing for another folder or a path that would
    // leave it.
    static std::string pictureSprite(const std::string& resource);

    // The gallery a menu's gallery screen holds, on the screen itself or
    // on the panel inside it.
    static GalleryController* of(const engine::ScreenGroup& screen);

    void reflect(engine::Reflector& r) override;

protected:
    void start() override;
    void fixedUpdate() override;

private:
    bool entryUnlocked(const engine::Object& entry);
    CutSceneMenu* menu();
    GenericPopup* notice();
    void setMenuScreensActive(bool active);
};

} // namespace gemsort
