// The list and matrix texts of a level row ("2,0,1", "0,1;1,0"): parsed,
// written back and parsed again to the same values.

#include "FuzzSupport.h"

#include "puzzle/LevelText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const auto text = fuzz::asText(data + 1, size - 1);
    if (const auto list = gemsort::parseIntList(text)) {
        const auto again = gemsort::parseIntList(gemsort::formatIntList(*list));
        fuzz::require(again && *again == *list, "a list reads back as written");
    }
    if (const auto matrix = gemsort::parseIntMatrix(text, data[0] & 1)) {
        const auto again = gemsort::parseIntMatrix(gemsort::formatIntMatrix(*matrix), data[0] & 1);
        fuzz::require(again && *again == *matrix, "a matrix reads back as written");
    }
    return 0;
}
