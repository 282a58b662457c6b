/*
 * Runs the menu's gallery off the preference store: the number kept under an entry's object name
 * decides whether its button works and its cover is gone, and a second key remembers that the
 * player was told. Starting up binds the menu, sets the entries, shows the first tab and gives the
 * notice last. Cutscenes go one of two ways: a copy of the template made here, or a request left
 * in the store for the launcher that sits beside the menu component. The menu and the notice are
 * looked up on demand and kept, and callers handle a null result.
 */
#include "story/GalleryController.h"

#include "app/GenericPopup.h"
#include "app/PreventDeselectionGroup.h"
#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "base/PrefKeys.h"
#include "base/WellKnown.h"
#include "platform/core/Asset.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/data/Resources.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenGroup.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "story/CutSceneManager.h"
#include "story/CutSceneMenu.h"
#include "story/MenuToCutScene.h"
#include "story/PageControls.h"

#include <cstddef>

namespace gemsort {

void GalleryController::reflect(engine::Reflector& r) {
    r.field("LoadCutScene", LoadCutScene);
    r.field("Cutscene", Cutscene);
    r.field("manager", manager);
    r.field("CutSceneButtons", CutSceneButtons);
    r.field("isUnlocked", isUnlocked);
    r.field("Tabs", Tabs);
    r.field("Buttons", Buttons);
    r.field("NonSelectedColor", NonSelectedColor);
    r.field("NonFontSize", NonFontSize);
    r.field("SelectedColor", SelectedColor);
    r.field("FontSize", FontSize);
    r.field("Notification", Notification);
    r.field("ControllerManager", ControllerManager);
    r.field("soundManage", soundManage);
    r.field("BigPIctureHolder", BigPIctureHolder);
    r.field("PictureCanvas", PictureCanvas);
    r.operation("LockedStatus", &GalleryController::LockedStatus);
    r.operation("LockedStatusPopup", &GalleryController::LockedStatusPopup);
    r.operation("TabController", &GalleryController::TabController);
    r.operation("StartCutScene", &GalleryController::StartCutScene);
    r.operation("StartMenuCutScene", &GalleryController::StartMenuCutScene);
    r.operation("HideElements", &GalleryController::HideElements);
    r.operation("UnHideElements", &GalleryController::UnHideElements);
    r.operation("OpenPicture", &GalleryController::OpenPicture);
    r.operation("ClosePicture", &GalleryController::ClosePicture);
}

// The menu is bound up front, though menu() would also find it later. Entries get their locked
// look before the first tab is shown.
void GalleryController::start() {
    menu();
    LockedStatus();
    TabController(0);
    LockedStatusPopup();
}

// The lookup repeats at each fixed step until the guard is found; after that the step does
// nothing.
void GalleryController::fixedUpdate() {
    if (!ControllerManager) {
        ControllerManager = managerSelectionGuard(world());
    }
}

int GalleryController::GetUnlockedStatusInPrefs(const std::string& level) const {
    return PrefKeys::galleryItem(level).get(services().prefs);
}

// Only a stored 1 opens an entry: 0, which also stands for an absent key, and other numbers leave
// it locked. The answer lands in isUnlocked too, so after a pass over the list that field holds
// the state of the last entry read.
bool GalleryController::entryUnlocked(const engine::Object& entry) {
    isUnlocked = GetUnlockedStatusInPrefs(entry.name()) == 1;
    return isUnlocked;
}

void GalleryController::LockedStatus() {
    for (const auto& handle : CutSceneButtons) {
        engine::Object* entry = handle.get();
        if (!entry) {
            continue;
        }
        // One reading drives both the button and the cover, so the two cannot disagree.
        const bool open = entryUnlocked(*entry);
        if (auto* button = entry->getComponent<engine::Button>()) {
            button->setInteractable(open);
        }
        if (engine::Object* lock = entry->find(kLockCover)) {
            lock->setActive(!open);
        }
    }
}

void GalleryController::LockedStatusPopup() {
    engine::PreferenceStore& prefs = services().prefs;
    for (const auto& handle : CutSceneButtons) {
        engine::Object* entry = handle.get();
        if (!entry || !entryUnlocked(*entry)) {
            continue;
        }
        // The mark has a key of its own, and its mere presence counts, whatever number it holds.
        const auto told = PrefKeys::galleryItemShown(entry->name());
        if (told.isPresent(prefs)) {
            continue;
        }
        // The mark keeps later visits quiet about this entry. With two entries newly open, one
        // pass marks both and asks the notice to open twice.
        told.set(prefs, 1);
        if (GenericPopup* shown = notice()) {
            shown->OpenPopup(true);
        }
    }
}

void GalleryController::TabController(int SelectedCanvas) {
    // A negative index becomes a huge unsigned number here, so the sign is tested on the original.
    // With three tabs and two buttons, index 2 is refused because 2 >= 2, which keeps every use of
    // `selected` as an index below in range.
    const auto selected = static_cast<std::size_t>(SelectedCanvas);
    if (SelectedCanvas < 0 || selected >= Tabs.size() || selected >= Buttons.size()) {
        services().log.line("gallery: no tab " + std::to_string(SelectedCanvas));
        return;
    }
    const auto label = [](const engine::Handle<engine::Button>& button) -> engine::Text* {
        return button ? button->object().getComponentInChildren<engine::Text>(true) : nullptr;
    };
    // The other buttons become usable again, so the player can move on to their tabs.
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        if (i != selected && Buttons[i]) {
            Buttons[i]->setInteractable(true);
        }
    }
    if (engine::ScreenGroup* shown = Tabs[selected].get()) {
        shown->show();
    }
    if (engine::Text* text = label(Buttons[selected])) {
        text->fontSize = FontSize;
        text->color = SelectedColor;
    }
    for (std::size_t i = 0; i < Tabs.size(); ++i) {
        if (i == selected) {
            continue;
        }
        // Tabs may outnumber buttons, so a label is restyled only where a button exists; the tab
        // itself is hidden either way.
        if (i < Buttons.size()) {
            if (engine::Text* text = label(Buttons[i])) {
                text->fontSize = NonFontSize;
                text->color = NonSelectedColor;
            }
        }
        if (engine::ScreenGroup* hidden = Tabs[i].get()) {
            hidden->hide();
        }
    }
}

void GalleryController::StartCutScene(const std::string& CutSceneToLoad) {
    const CutSceneManager* pattern = LoadCutScene.get();
    if (!pattern) {
        services().log.line("gallery: no cutscene template to play \"" + CutSceneToLoad + "\"");
        return;
    }
    // The menu is hidden only once a template is known to exist; otherwise the player would be
    // left with no menu and nothing playing.
    HideElements();
    if (SoundManager* sound = musicManager(world(), soundManage)) {
        sound->BGMStop();
    }
    Cutscene = pattern->playOnCopy(CutSceneToLoad).handle();
}

GalleryController* GalleryController::of(const engine::ScreenGroup& screen) {
    return screen.object().getComponentInChildren<GalleryController>(true);
}

GenericPopup* GalleryController::notice() {
    if (!Notification) {
        if (engine::Object* holder = world().findByName(kNoticeObject)) {
            Notification = holder->getComponent<GenericPopup>();
        }
    }
    return Notification.get();
}

CutSceneMenu* GalleryController::menu() {
    if (!manager) {
        if (engine::Object* holder = world().findWithTag(Tags::kMenuManager)) {
            manager = holder->getComponent<CutSceneMenu>();
        }
    }
    return manager.get();
}

// The launcher is expected on the same object as the CutSceneMenu. A missing menu and a missing
// launcher end alike: a log line, with no screen hidden and no request stored.
void GalleryController::StartMenuCutScene(const std::string& holder) {
    CutSceneMenu* shown = menu();
    auto* launcher = shown ? shown->getComponent<MenuToCutScene>() : nullptr;
    if (!launcher) {
        services().log.line("gallery: no cutscene launcher on the menu to play \"" + holder + "\"");
        return;
    }
    // The holder gives the menu back on its landing.
    if (engine::ScreenGroup* own = shown->galleryGroup()) {
        own->hide();
    }
    engine::PreferenceStore& prefs = services().prefs;
    // Both keys must be set before CheckForUpdate, which reads the flag at once; the name is read
    // when the launcher's next update loads the holder.
    PrefKeys::CutSceneName.set(prefs, holder);
    PrefKeys::LoadCutScene.set(prefs, 1);
    launcher->CheckForUpdate();
}

void GalleryController::setMenuScreensActive(bool active) {
    const CutSceneMenu* shown = menu();
    if (!shown) {
        return;
    }
    // The parent of each screen is switched, not the screen itself; a screen that is missing or
    // has no parent is passed over.
    for (engine::ScreenGroup* screen : {shown->landingGroup(), shown->levelSelectGroup()}) {
        if (engine::Object* parent = screen ? screen->object().parent() : nullptr) {
            parent->setActive(active);
        }
    }
}

void GalleryController::HideElements() {
    setMenuScreensActive(false);
}

void GalleryController::UnHideElements() {
    setMenuScreensActive(true);
}

std::string GalleryController::pictureSprite(const std::string& resource) {
    const std::string folder = kPictureFolder;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    if (resource.rfind(folder, 0) != 0 || !engine::Resources::isSafePath(resource)) {
        return {};
    }
    std::string name = resource.substr(folder.size());
    // Only names directly in the folder count: "TextureHolder/moon" gives "moon", while
    // "TextureHolder/a/b" leaves "a/b" and gives nothing.
    if (name.find('/') != std::string::npos) {
        return {};
    }
    return name;
}

void GalleryController::OpenPicture(const std::string& ImageToLoad) {
    // Putting the folder in front sends a bare name through the same checks as a full resource
    // path.
    const std::string name = pictureSprite(kPictureFolder + ImageToLoad);
    if (engine::Image* holder = BigPIctureHolder.get()) {
        // When the name is refused or unknown, the holder keeps the sprite it had.
        if (!name.empty() && services().assets.exists(engine::AssetKind::Sprite, name)) {
            holder->sprite = engine::Asset<engine::Sprite>(name, services().assets);
        } else {
            services().log.line("gallery: no picture " + std::string(kPictureFolder) + ImageToLoad);
        }
    }
    if (engine::ScreenGroup* viewer = PictureCanvas.get()) {
        viewer->show();
    }
}

void GalleryController::ClosePicture() {
    if (engine::Image* holder = BigPIctureHolder.get()) {
        // Emptied so that this picture does not show again when the viewer next opens for a name
        // that is not found.
        holder->sprite = {};
    }
    if (engine::ScreenGroup* viewer = PictureCanvas.get()) {
        viewer->hide();
    }
}

} // namespace gemsort
