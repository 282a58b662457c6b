// The level database file itself: whatever bytes sort.sdb holds, the checks
// that decide whether it is copied, and reading every level's row.

#include "FuzzSupport.h"

#include "base/LevelDatabase.h"
#include "puzzle/LevelRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const auto packaged = fuzz::scratchFolder() / "packaged.sdb";
    const auto working = fuzz::scratchFolder() / "working.sdb";
    fuzz::writeFile(packaged, fuzz::asText(data, size));
    const bool sound = gemsort::LevelDatabase::inspect(packaged).has_value();
    const auto copied = gemsort::LevelDatabase::refreshWorkingCopy(packaged, working);
    fuzz::require(static_cast<bool>(copied) == sound, "only a sound database is copied");
    auto opened = gemsort::LevelDatabase::open(packaged, gemsort::LevelDatabase::Mode::ReadOnly);
    if (!opened) {
        return 0;
    }
    for (int64_t id = 0; id <= 101; ++id) {
        auto reader = (*opened)->selectLevel(id);
        if (const auto record = gemsort::readLevelRecord(reader, id)) {
            fuzz::require(record->puzzle.wellFormed(), "a record that reads is well formed");
        }
    }
    return 0;
}
