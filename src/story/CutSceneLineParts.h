#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "story/CutSceneManager.h"

#include <functional>
#include <utility>

namespace gemsort::lineparts {

// What the player's line code shares between its files.

// The colour narrator and player lines dim the portrait to, so the listener
// stays in view in grey, and the colour of a character line; the menu's
// tale tints its portrait with the same two.
inline constexpr engine::Color kDimGrey{150.0f / 255, 150.0f / 255, 150.0f / 255, 1};
inline constexpr engine::Color kWhite{1, 1, 1, 1};

using Self = engine::Handle<CutSceneManager>;

// Runs `act` on the player when it is still there (a tween's action, a
// control's tap).
inline std::function<void()> onPlayer(const Self& self, std::function<void(CutSceneManager&)> act) {
    return [self, act = std::move(act)] {
        if (CutSceneManager* player = self.get()) {
            act(*player);
        }
    };
}

} // namespace gemsort::lineparts
