#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The keys and controller buttons the game reads, whatever device sends
// them. The backend maps its own codes onto these; the scripted mode names
// them by keyName.
enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Escape,
    Enter,
    Space,
    Tab,
    Backspace,
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    Menu,
    ControllerA,
    ControllerB,
    ControllerX,
    ControllerY,
    ControllerStart,
    ControllerBack,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// "A", "Digit0", "Escape", "DpadUp": the enumerator's own name.
std::string_view keyName(Key key);
// The key of that name (case-sensitive), if any.
std::optional<Key> keyFromName(std::string_view name);

} // namespace engine
