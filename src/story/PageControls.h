#pragma once

namespace engine {
class ScreenGroup;
class World;
} // namespace engine

namespace gemsort {

class PreventDeselectionGroup;

// What the dialogue and the animated page share: their pause popup, the
// back keys that open it, the way out to the menu and the selection guard.
// While the popup shows, game time and every sound stand still.

// Shows the popup, stops game time and holds all sound.
void showPagePause(engine::World& world, engine::ScreenGroup& popup);
// Hides the popup, when there is one, and lets time and sound run on.
void hidePagePause(engine::World& world, engine::ScreenGroup* popup);
// Shows the popup when it is not fully shown, else hides it.
void togglePagePause(engine::World& world, engine::ScreenGroup& popup);
// Leaves the cutscene for the menu scene, which opens on the screen stored
// for it, and ends the level-button guard.
void leavePageForMenu(engine::World& world);
// Whether one of the back keys (Home, Escape, Menu) went down this frame.
bool backKeyWentDown(engine::World& world);
// The selection guard of the persistent manager object, if there is one.
PreventDeselectionGroup* managerSelectionGuard(const engine::World& world);

} // namespace gemsort
