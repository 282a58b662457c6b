#pragma once

#include "platform/core/Handle.h"

namespace engine {
class World;
} // namespace engine

namespace gemsort {

class LoadingScreen;

// The scene's loading screen: `bound` when set, else the one on the object
// named "LoadingScreen", which `bound` then keeps; null when there is none.
LoadingScreen* loadingScreenOf(engine::World& world, engine::Handle<LoadingScreen>& bound);

} // namespace gemsort
