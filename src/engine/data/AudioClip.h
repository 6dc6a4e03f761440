#pragma once
// AudioClip: a decoded sound, as the asset catalogue loads it.

#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;            // catalogue key or file name
    int sampleRate = 44100;      // frames per second
    int channels = 1;
    std::vector<float> samples;  // interleaved, in [-1, 1]

    long frames() const { return channels > 0 ? long(samples.size()) / channels : 0; }
    // Length in seconds.
    double length() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0; }
};

}  // namespace engine
