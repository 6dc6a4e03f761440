// Fuzzes the reader of recorded plays (--replay FILE): any file gives a
// recording or one error naming the file and line, never a crash, and every
// event it accepts holds values the input system can take as they are.

#include "engine/scenario/InputRecording.h"

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/kitten-fuzz-recording-" + std::to_string(::getpid()) + ".rec";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    try {
        const InputRecording rec = InputRecording::load(path);
        for (const RecordedFrame& f : rec.frames) {
            if (!(f.dt > 0 && f.dt <= 10)) std::abort();
            for (const InputEvent& e : f.events) {
                if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y)) std::abort();
                if (int(e.button) < 0 || int(e.button) >= kMouseButtons) std::abort();
            }
        }
    } catch (const std::runtime_error& e) {
        if (std::string_view(e.what()).rfind(path, 0) != 0) std::abort();
    }
    return 0;
}
