/*
 * Fills the component registry of one services object with the physics components and the game's
 * own. Many classes are added here one by one, while the physics, map, settings and localisation
 * groups go through register functions that receive the same services object. Nothing is
 * remembered between calls, so another services object needs a call of its own.
 */
#include "game/GameComponents.h"

#include "app/CommonUtils.h"
#include "app/GenericPopup.h"
#include "app/LoadAssetBundle.h"
#include "app/LoadScene.h"
#include "app/LoadingScreen.h"
#include "app/MouseClickListener.h"
#include "app/PreventDeselectionGroup.h"
#include "audio/AudioPlayer.h"
#include "audio/SFXManager.h"
#include "audio/SoundManager.h"
#include "audio/UIOptions.h"
#include "audio/UIOptionsWithoutTriggers.h"
#include "localisation/LocalisationComponents.h"
#include "menu/MainMenuManager.h"
#include "menu/MapComponents.h"
#include "menu/SettingsComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/services/Services.h"
#include "puzzle/ButtonInfo.h"
#include "puzzle/ConnectionInfo.h"
#include "puzzle/GameController.h"
#include "puzzle/HowToPlay.h"
#include "puzzle/MovesLeftAnimation.h"
#include "puzzle/PawnColliderScript.h"
#include "puzzle/PixieDustAnimation.h"
#include "puzzle/SortingGame.h"
#include "puzzle/Temp_ButtonInfo.h"
#include "puzzle/proj.h"
#include "story/CutSceneManager.h"
#include "story/CutsceneController.h"
#include "story/DialogueContent.h"
#include "story/GalleryController.h"
#include "story/GamePlayDialogue.h"
#include "story/MenuToCutScene.h"
#include "story/PageController.h"
#include "story/SubSceneManager.h"
#include "tutorial/Tutorial.h"

namespace gemsort {

// The game description stores this function as its registerTypes and does not call it itself, so
// the signature has to keep fitting that member.
void registerGameComponents(engine::Services& services) {
    // Physics belongs to the engine, yet it is registered here so that the single registerTypes
    // hook covers both the engine's physics types and the game's.
    engine::registerPhysicsComponents(services);
    services.components.add<MainMenuManager>();
    // The map and settings classes are not named in this list; their own functions decide what is
    // added for them.
    registerMapComponents(services);
    registerSettingsComponents(services);
    services.components.add<MenuToCutScene>();
    services.components.add<SoundManager>();
    services.components.add<UIOptions>();
    services.components.add<UIOptionsWithoutTriggers>();
    services.components.add<AudioPlayer>();
    services.components.add<SFXManager>();
    // As with the map and settings, a change to the set of localisation components belongs in that
    // group's function.
    registerLocalisationComponents(services);
    // From here on the classes are added directly, so each one needs its header included above as
    // well as its own add line.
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
    services.components.add<GameController>();
    services.components.add<PawnColliderScript>();
    services.components.add<Temp_ButtonInfo>();
    services.components.add<proj>();
    services.components.add<MouseClickListener>();
    services.components.add<CutSceneManager>();
    services.components.add<DialogueContent>();
    services.components.add<SubSceneManager>();
    services.components.add<GamePlayDialogue>();
    services.components.add<Tutorial>();
    services.components.add<GalleryController>();
    services.components.add<PageController>();
    services.components.add<CutsceneController>();
}

} // namespace gemsort
