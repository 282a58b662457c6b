/*
 * Registers how clip names are checked and loaded. Both callbacks search through clipFile, so the
 * check and the load agree on which file a name means. They keep references to the services' app
 * and log, which must outlive them.
 */
#include "platform/audio/ClipAssets.h"

#include "platform/services/Services.h"

#include <optional>

namespace engine {
namespace {

std::optional<std::filesystem::path> clipFile(const Application& app, const std::string& name) {
    if (!Resources::isSafePath(name)) {
        return std::nullopt;
    }
    std::error_code ec;
    // The first match wins, so an .ogg hides a .wav of the same name. Passing ec makes a file
    // system error count as no file instead of throwing.
    for (const char* ext : {".ogg", ".wav", ".flac"}) {
        auto file = app.dataPath() / "Audio" / (name + ext);
        if (std::filesystem::is_regular_file(file, ec)) {
            return file;
        }
    }
    return std::nullopt;
}

} // namespace

void registerClipAssets(Services& services) {
    const Application& app = services.app;
    Log& log = services.log;
    services.assets.set(
        AssetKind::Clip, [&app](const std::string& name) { return clipFile(app, name).has_value(); },
        [&app, &log](const std::string& name) -> std::shared_ptr<void> {
            const auto file = clipFile(app, name);
            if (!file) {
                return nullptr;
            }
            auto clip = AudioClip::open(*file);
            if (!clip) {
                log.line(clip.error());
                return nullptr;
            }
            // A shared_ptr<void> cannot take a pointer to const, so const is dropped here;
            // AssetTraits names the type as const AudioClip again.
            return std::const_pointer_cast<AudioClip>(clip.value());
        });
}

} // namespace engine
