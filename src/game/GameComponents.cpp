#include "game/GameComponents.h"

#include "app/CommonUtils.h"
#include "app/LoadAssetBundle.h"
#include "app/LoadScene.h"
#include "app/LoadingScreen.h"
#include "app/PreventDeselectionGroup.h"
#include "audio/SoundManager.h"
#include "localisation/LocalisationComponents.h"
#include "menu/LevelButtonInfo.h"
#include "menu/MainMenuManager.h"
#include "platform/data/ComponentRegistry.h"
#include "puzzle/ButtonInfo.h"
#include "puzzle/ConnectionInfo.h"
#include "puzzle/HowToPlay.h"
#include "puzzle/MovesLeftAnimation.h"
#include "puzzle/PixieDustAnimation.h"
#include "puzzle/SortingGame.h"

namespace gemsort {

void registerGameComponents() {
    engine::ComponentRegistry::add<MainMenuManager>();
    engine::ComponentRegistry::add<LevelButtonInfo>();
    engine::ComponentRegistry::add<SoundManager>();
    registerLocalisationComponents();
    engine::ComponentRegistry::add<SortingGame>();
    engine::ComponentRegistry::add<ButtonInfo>();
    engine::ComponentRegistry::add<ConnectionInfo>();
    engine::ComponentRegistry::add<MovesLeftAnimation>();
    engine::ComponentRegistry::add<HowToPlay>();
    engine::ComponentRegistry::add<PixieDustAnimation>();
    engine::ComponentRegistry::add<CommonUtils>();
    engine::ComponentRegistry::add<LoadingScreen>();
    engine::ComponentRegistry::add<LoadScene>();
    engine::ComponentRegistry::add<LoadAssetBundle>();
    engine::ComponentRegistry::add<PreventDeselectionGroup>();
}

} // namespace gemsort
