#pragma once
// An audio clip field in scene files: {"asset": "key"} names a clip of the
// asset catalogue, loaded with the file; null is no clip.

#include "engine/data/AssetField.h"
#include "engine/data/AudioClip.h"

namespace engine {

template <>
struct FieldTraits<std::shared_ptr<const AudioClip>> : AssetFieldTraits<AudioClip> {
    FieldTraits() : AssetFieldTraits("audio clip") {}
};

}  // namespace engine
