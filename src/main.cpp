/*
 * Applies the memory settings before launching the game on the SDL devices; the launcher's result
 * becomes the exit code.
 */
#include "game/GameDescription.h"
#include "platform/program/Launcher.h"
#include "platform/sdl/MemorySettings.h"
#include "platform/sdl/SdlDevices.h"

int main(int argc, char** argv) {
    engine::applyMemorySettings();
    return engine::launch(argc, argv, gemsort::gameDescription(), engine::sdlDevices());
}
