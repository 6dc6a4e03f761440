#pragma once
// InputRecording: every frame's time and input events of a play, so that a
// headless replay runs the same frames with the same input to the same state.
//
// File format, JSON lines: a header {"kitten-recording": 1, "seed": N,
// "scene": KEY, "lang": CODE}, then one line per frame {"dt": S, "events":
// [...]} with events as {"t": "keydown", "key": "W"}, {"t": "mousedown",
// "button": 0, "x": .., "y": ..}, {"t": "touchmove", "id": 1, "x": .., "y": ..},
// {"t": "stick", "id": 0, "x": .., "y": ..} (a game controller's left stick),
// {"t": "paddown", "pad": "X"} and {"t": "padup", ...} (a game controller's
// buttons), {"t": "focuslost"} and {"t": "focusgained"} (the window's focus).
// A header may carry more keys (a ghost's score and state hash); they are
// kept as texts in notes and written back.

#include "engine/core/Engine.h"

#include <fstream>
#include <istream>
#include <map>
#include <string>
#include <vector>

namespace engine {

struct RecordedFrame {
    double dt = 0;
    std::vector<InputEvent> events;
};

struct InputRecording {
    uint64_t seed = 0;
    std::string scene;
    std::string lang;
    std::map<std::string, std::string> notes;  // further header keys, as texts
    std::vector<RecordedFrame> frames;

    // Throws std::runtime_error naming the file and line of a fault.
    static InputRecording load(const std::string& path);
    // The same from a stream; name stands for the file in messages.
    static InputRecording read(std::istream& in, const std::string& name);
    // The whole recording as the file holds it.
    std::string text() const;
};

// Appends frames to a recording file as they are played.
class InputRecorder {
public:
    // Throws std::runtime_error when the file cannot be written.
    InputRecorder(const std::string& path, uint64_t seed, const std::string& scene, const std::string& lang);
    // Call right before engine.frame(dt), with the events queued for it.
    // False once a write has failed; error() then says why, and the
    // recording takes no more frames.
    bool frame(double dt, const InputQueue& queue);
    const std::string& error() const { return error_; }

private:
    std::string path_;
    std::ofstream out_;
    std::string error_;
};

// Runs every recorded frame on engine: the same events, the same frame times.
void replay(Engine& engine, const InputRecording& recording);

}  // namespace engine
