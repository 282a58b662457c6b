#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Asset.h"

namespace engine {

// Clips named in data as "clip:Sfx_Button" are the files assets/Audio/Sfx_Button
// with the extension .ogg, .wav or .flac.
template <>
struct AssetTraits<const AudioClip> {
    static constexpr AssetKind kind = AssetKind::Clip;
};

using ClipAsset = Asset<const AudioClip>;

class Services;

// Makes "clip:" fields of `services` load from its assets/Audio; each file is
// decoded once and kept by its asset loaders.
void registerClipAssets(Services& services);

} // namespace engine
