#pragma once
// AudioFile: decodes a whole sound file (WAV, FLAC, Ogg Vorbis, ... whatever
// libsndfile reads) into interleaved float samples, so clip lengths are known
// without a sound device.

#include "engine/data/AudioClip.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Longest clip decoded, in frames (about 20 minutes at 48 kHz).
inline constexpr long long kMaxAudioFrames = 48000LL * 60 * 20;

// The decoded clip, named name, or throws DataError naming fileName.
std::shared_ptr<const AudioClip> decodeAudio(std::string_view bytes, std::string_view fileName, std::string name);

}  // namespace engine
