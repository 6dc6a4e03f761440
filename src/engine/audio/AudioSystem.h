#pragma once
// AudioSystem: keeps the play positions of every enabled AudioSource and
// hands what plays to a backend (a sound device, or the null backend).
//
// At the start of each frame positions advance by the unscaled frame time;
// at the end of the frame, after everything that may start or stop a sound
// (updates, routines, load completions), the playing voices go to the
// backend. A fixed frame time therefore gives the same positions in every
// run, with or without a device.

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Engine.h"

#include <memory>
#include <vector>

namespace engine {

class AudioSource;

class AudioSystem : public EngineService {
public:
    // Without a backend it plays through a NullAudioBackend.
    explicit AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioSystem() override;

    AudioBackend& backend() { return *backend_; }
    // Meant for before the first frame, while nothing plays yet.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    // Sources join in onEnable and leave in onDisable.
    void add(AudioSource& source);
    void remove(AudioSource& source);
    const std::vector<AudioSource*>& sources() const { return sources_; }
    // A fresh voice number, for a source whose play position jumps.
    uint64_t nextGeneration() { return ++generation_; }

    void frameStart() override;
    void endOfFrame() override;

private:
    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> sources_;  // enabled sources, in the order they were enabled
    std::vector<AudioVoice> voices_;     // this frame's hand-over, reused from frame to frame
    uint64_t generation_ = 0;            // last voice number given out
};

}  // namespace engine
