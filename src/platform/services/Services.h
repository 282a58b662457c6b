#pragma once

#include "platform/core/Asset.h"
#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Prefabs.h"
#include "platform/data/PreferenceStore.h"
#include "platform/data/Resources.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/Application.h"
#include "platform/services/SocialClient.h"

#include <filesystem>
#include <map>
#include <memory>
#include <type_traits>
#include <typeindex>

namespace engine {

// A piece that a part of the engine above this layer keeps for the whole run
// (the tween properties scene files name, the drawing code's font table):
// see Services::part.
class ServicePart {
public:
    virtual ~ServicePart() = default;
};

// Everything a run keeps for its whole length, in one owner: the launcher
// makes one and gives it to the world, a test makes its own per fixture, so
// nothing is left over from an earlier run or test. Members are made in the
// order listed and go in reverse, so the analytics worker stops before the
// log and the folders it writes to.
class Services {
public:
    // Where a run keeps its files. Empty folders take the application's
    // defaults. Without `onDisk` the log goes to stderr only and the
    // preference store lives in memory (tests, the asset check); with it the
    // log also goes to log.txt and the store to prefs.sqlite in the
    // persistent data folder.
    struct Setup {
        std::filesystem::path dataPath{};
        std::filesystem::path persistentPath{};
        bool onDisk = false;
    };

    // In memory, with the default folders.
    Services();
    explicit Services(Setup setup);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // The folders, the version and the quit request.
    Application app;
    Log log;
    PreferenceStore prefs;
    // Files under the assets folder's Resources/.
    Resources resources;
    // Component types by the names scene files use.
    ComponentRegistry components;
    // Sprites, clips, materials, prefabs and fonts by name, with what they loaded.
    AssetLoaders assets;
    // Prefab templates read so far.
    Prefabs prefabs;
    SocialClient social;
    AnalyticsClient analytics;

    // The run's one piece of type T (a ServicePart), made on first use with
    // these services when T takes them, else with no argument.
    template <class T> T& part() {
        auto& slot = parts_[typeid(T)];
        if (!slot) {
            if constexpr (std::is_constructible_v<T, Services&>) {
                slot = std::make_unique<T>(*this);
            } else {
                slot = std::make_unique<T>();
            }
        }
        return static_cast<T&>(*slot);
    }

private:
    std::map<std::type_index, std::unique_ptr<ServicePart>> parts_;
};

} // namespace engine
