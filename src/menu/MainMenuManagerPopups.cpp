#include "app/GenericPopup.h"
#include "menu/MainMenuManager.h"
#include "platform/ui/ScreenGroup.h"

namespace gemsort {
namespace {

GenericPopup* popupOn(const engine::ScreenGroup* group) {
    return group ? group->getComponent<GenericPopup>() : nullptr;
}

} // namespace

// The quit popup is a confirmation: it waits for the player, without a
// timed close.
void MainMenuManager::openQuitPopup() {
    if (GenericPopup* popup = popupOn(QuitPopup.get())) {
        popup->OpenPopup(false);
    }
}

void MainMenuManager::closeQuitPopup() {
    if (engine::ScreenGroup* quit = QuitPopup.get()) {
        closePopup(*quit);
    }
}

void MainMenuManager::closePopup(engine::ScreenGroup& popup) {
    if (GenericPopup* shown = popupOn(&popup)) {
        shown->ClosePopupWithout();
    }
}

} // namespace gemsort
