#pragma once
// AudioVoice: what one playing audio source sounds like, as the audio
// system hands it to its backend once a frame.

#include "engine/data/AudioClip.h"

#include <cstdint>
#include <memory>

namespace engine {

struct AudioVoice {
    // A new number each time the source's play position jumps (play, unpause,
    // seek); while it stays the same, a mixer keeps reading on from its own
    // position instead of the one handed over.
    uint64_t generation = 0;
    std::shared_ptr<const AudioClip> clip;
    float gain = 1;       // the source's volume, 0 while muted
    bool loop = false;
    double position = 0;  // clip frames: where the source is at hand-over; then the mixer's read position
    bool ended = false;   // set by a mixer when a voice that does not loop has played to its end
};

}  // namespace engine
