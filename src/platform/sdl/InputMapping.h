#pragma once

#include "platform/ui/Keys.h"

#include <SDL.h>
#include <optional>

namespace engine {

// The engine key for an SDL key, if the game reads that key at all. The
// phone back button counts as Escape, as the game's back handling expects.
std::optional<Key> keyFor(SDL_Keycode key);
// The engine key for a game-controller button: the d-pad, A, B (Escape's
// job on a controller), X, Y, start and back.
std::optional<Key> keyFor(SDL_GameControllerButton button);
// Whether a key press switches the window between full screen and a window
// (F11, or Alt with Enter); such a press is not the game's.
bool togglesFullscreen(SDL_Keycode key, Uint16 modifiers);

} // namespace engine
