// A scene file as the game reads it from assets/Scenes: JSON into object
// trees with every component type, field, reference, asset and listener.

#include "GameServices.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::readObjectFile(data, size, true);
    return 0;
}
