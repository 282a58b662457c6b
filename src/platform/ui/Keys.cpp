/*
 * Converts between keys and their names through one table indexed by the enumerator's value, so
 * both directions agree.
 */
#include "platform/ui/Keys.h"

#include <iterator>

namespace engine {
namespace {

// Must keep the order of enum Key: A to Z fill 0 to 25, so Digit0 is entry 26. The assertion below
// catches a missing or extra name, but not two that are swapped.
constexpr std::string_view kNames[] = {
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "Digit0",
    "Digit1",
    "Digit2",
    "Digit3",
    "Digit4",
    "Digit5",
    "Digit6",
    "Digit7",
    "Digit8",
    "Digit9",
    "Escape",
    "Enter",
    "Space",
    "Tab",
    "Backspace",
    "Up",
    "Down",
    "Left",
    "Right",
    "Home",
    "End",
    "Menu",
    "ControllerA",
    "ControllerB",
    "ControllerX",
    "ControllerY",
    "ControllerStart",
    "ControllerBack",
    "DpadUp",
    "DpadDown",
    "DpadLeft",
    "DpadRight",
};
static_assert(std::size(kNames) == kKeyCount, "one name per key");

} // namespace

// Key::Count and other values past the table give an empty view.
std::string_view keyName(Key key) {
    const auto index = static_cast<std::size_t>(key);
    return index < std::size(kNames) ? kNames[index] : std::string_view{};
}

std::optional<Key> keyFromName(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
        if (kNames[i] == name) {
            return static_cast<Key>(i);
        }
    }
    return std::nullopt;
}

} // namespace engine
