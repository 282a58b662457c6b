#pragma once

#include "platform/program/Devices.h"

namespace engine {

// The devices of a desktop: SDL's window loop and an offscreen picture
// drawn by its software renderer, and the engine's components with the
// drawn ones (fonts, renderers).
Devices sdlDevices();

} // namespace engine
