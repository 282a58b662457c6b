#include "platform/audio/ClipAssets.h"

#include "platform/data/Resources.h"
#include "platform/services/Application.h"

#include <map>
#include <optional>

namespace engine {
namespace {

std::optional<std::filesystem::path> clipFile(const std::string& name) {
    if (!Resources::isSafePath(name)) {
        return std::nullopt;
    }
    std::error_code ec;
    for (const char* ext : {".ogg", ".wav", ".flac"}) {
        auto file = Application::dataPath() / "Audio" / (name + ext);
        if (std::filesystem::is_regular_file(file, ec)) {
            return file;
        }
    }
    return std::nullopt;
}

} // namespace

void registerClipAssets() {
    AssetLoaders::set(
        AssetKind::Clip, [](const std::string& name) { return clipFile(name).has_value(); },
        [](const std::string& name) -> std::shared_ptr<void> {
            static std::map<std::string, std::shared_ptr<const AudioClip>> decoded;
            auto& clip = decoded[name];
            if (!clip) {
                if (auto file = clipFile(name)) {
                    clip = AudioClip::load(*file);
                }
            }
            return std::const_pointer_cast<AudioClip>(clip);
        });
}

} // namespace engine
