#include "game/GameDescription.h"
#include "platform/program/Launcher.h"
#include "platform/sdl/SdlDevices.h"

int main(int argc, char** argv) {
    return engine::launch(argc, argv, gemsort::gameDescription(), engine::sdlDevices());
}
