/*
 * Translates SDL key codes and controller buttons into engine keys, keeping no state; input
 * without an engine key gives an empty result. The full-screen test is separate: Enter still maps
 * to a key while Alt is held, so a caller must ask that test too if the press is to stay away from
 * the game.
 */
#include "platform/sdl/InputMapping.h"

namespace engine {

std::optional<Key> keyFor(SDL_Keycode key) {
    // Letters map by their distance from "a": SDLK_c is 2 further, so it gives Key::A + 2. This
    // needs the engine's letter keys to stay consecutive and in order, as it does the digits
    // below.
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (key - SDLK_0));
    }
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_HOME:
    case SDLK_AC_HOME:
        return Key::Home;
    case SDLK_END:
        return Key::End;
    case SDLK_MENU:
    case SDLK_APPLICATION:
        return Key::Menu;
    default:
        return std::nullopt;
    }
}

std::optional<Key> keyFor(SDL_GameControllerButton button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return Key::ControllerA;
    case SDL_CONTROLLER_BUTTON_B:
        return Key::Escape;
    case SDL_CONTROLLER_BUTTON_X:
        return Key::ControllerX;
    case SDL_CONTROLLER_BUTTON_Y:
        return Key::ControllerY;
    case SDL_CONTROLLER_BUTTON_START:
        return Key::ControllerStart;
    case SDL_CONTROLLER_BUTTON_BACK:
        return Key::ControllerBack;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return Key::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return Key::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return Key::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return Key::DpadRight;
    default:
        return std::nullopt;
    }
}

bool togglesFullscreen(SDL_Keycode key, Uint16 modifiers) {
    const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    // The mask covers both Alt keys, so either one will do; F11 counts whatever modifiers are
    // held.
    return key == SDLK_F11 || (enter && (modifiers & KMOD_ALT) != 0);
}

} // namespace engine
