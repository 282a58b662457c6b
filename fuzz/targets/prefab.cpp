// A prefab file as the game reads it from assets/Resources: one object tree
// whose references are relative to its root.

#include "GameServices.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::readObjectFile(data, size, false);
    return 0;
}
