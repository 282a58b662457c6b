// The preference store file itself: whatever bytes prefs.sqlite holds, the
// store opens, never loses a write it says it saved, and opens again.

#include "FuzzSupport.h"

#include "platform/core/Log.h"
#include "platform/data/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const auto folder = fuzz::scratchFolder() / "store";
    // Clears whatever the previous input left in the folder, so the result depends on this input's
    // bytes alone.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto file = folder / "prefs.sqlite";
    fuzz::writeFile(file, fuzz::asText(data, size));
    engine::Log log;
    log.setQuiet(true);
    bool saved = false;
    {
        // Lives in its own block so that it is destroyed, and its file let go, before the second
        // store opens the same file.
        engine::PreferenceStore store(log, file, std::chrono::milliseconds(0));
        for (const auto& entry : store.entries()) {
            fuzz::require(store.hasKey(entry.key), "every listed key is there");
        }
        store.setInt("15_solved", 1);
        store.setString("curLevel", "16");
        // Asked after both writes, so it tells whether the store still claims to save once they
        // are made.
        saved = store.savingAvailable();
        fuzz::require(store.getInt("15_solved") == 1, "a write reads back at once");
    }
    engine::PreferenceStore reopened(log, file, std::chrono::milliseconds(0));
    // Without that claim the values need only read back in memory, and nothing is demanded of the
    // reopened store.
    if (saved) {
        fuzz::require(reopened.getInt("15_solved") == 1 && reopened.getString("curLevel") == "16",
                      "a write the store saved is there the next time it opens");
        fuzz::require(reopened.movedAside().empty(), "a store the game wrote is not damaged");
    }
    return 0;
}
