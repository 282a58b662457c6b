#include "menu/MainMenuManager.h"
#include "platform/ui/ScreenGroup.h"

namespace gemsort {

void MainMenuManager::openQuitPopup() {
    if (engine::ScreenGroup* quit = QuitPopup.get()) {
        quit->show();
    }
}

void MainMenuManager::closeQuitPopup() {
    if (engine::ScreenGroup* quit = QuitPopup.get()) {
        closePopup(*quit);
    }
}

void MainMenuManager::closePopup(engine::ScreenGroup& popup) {
    popup.hide();
}

} // namespace gemsort
