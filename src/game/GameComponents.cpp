#include "game/GameComponents.h"

#include "app/CommonUtils.h"
#include "app/GenericPopup.h"
#include "app/LoadAssetBundle.h"
#include "app/LoadScene.h"
#include "app/LoadingScreen.h"
#include "app/PreventDeselectionGroup.h"
#include "audio/AudioPlayer.h"
#include "audio/SFXManager.h"
#include "audio/SoundManager.h"
#include "audio/UIOptions.h"
#include "audio/UIOptionsWithoutTriggers.h"
#include "localisation/LocalisationComponents.h"
#include "menu/MainMenuManager.h"
#include "menu/MapComponents.h"
#include "platform/services/Services.h"
#include "puzzle/ButtonInfo.h"
#include "puzzle/ConnectionInfo.h"
#include "puzzle/HowToPlay.h"
#include "puzzle/MovesLeftAnimation.h"
#include "puzzle/PixieDustAnimation.h"
#include "puzzle/SortingGame.h"
#include "story/MenuToCutScene.h"

namespace gemsort {

void registerGameComponents(engine::Services& services) {
    services.components.add<MainMenuManager>();
    registerMapComponents(services);
    services.components.add<MenuToCutScene>();
    services.components.add<SoundManager>();
    services.components.add<UIOptions>();
    services.components.add<UIOptionsWithoutTriggers>();
    services.components.add<AudioPlayer>();
    services.components.add<SFXManager>();
    registerLocalisationComponents(services);
    services.components.add<SortingGame>();
    services.components.add<ButtonInfo>();
    services.components.add<ConnectionInfo>();
    services.components.add<MovesLeftAnimation>();
    services.components.add<HowToPlay>();
    services.components.add<PixieDustAnimation>();
    services.components.add<CommonUtils>();
    services.components.add<LoadingScreen>();
    services.components.add<LoadScene>();
    services.components.add<LoadAssetBundle>();
    services.components.add<PreventDeselectionGroup>();
    services.components.add<GenericPopup>();
}

} // namespace gemsort
