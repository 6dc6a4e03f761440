/*
 * Converts input events to and from JSON lines, and records and replays plays with them.
 * InputRecorder writes the header when it is built and then one line per frame, while
 * InputRecording::text writes the same form from memory. read takes the lines back, checking each
 * value before it becomes an event, and replay feeds the resulting frames to an engine. Writer and
 * reader share the type names and keys, so a change to one side needs the same change on the
 * other.
 */
#include "engine/scenario/InputRecording.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace engine {

namespace {

using Json = nlohmann::json;
using T = InputEvent::Type;

// Used in both directions, by toJson and fromJson. A new event type needs a row here as well as
// handling of its fields in both functions.
constexpr std::pair<T, const char*> kTypeNames[] = {
    {T::KeyDown, "keydown"},     {T::KeyUp, "keyup"},         {T::MouseDown, "mousedown"},
    {T::MouseUp, "mouseup"},     {T::MouseMove, "mousemove"}, {T::TouchDown, "touchdown"},
    {T::TouchMove, "touchmove"}, {T::TouchUp, "touchup"},     {T::TouchCancel, "touchcancel"},
    {T::GamepadStick, "stick"},  {T::FocusLost, "focuslost"}, {T::FocusGained, "focusgained"},
    {T::PadDown, "paddown"},     {T::PadUp, "padup"},
};

Json toJson(const InputEvent& e) {
    const char* name = "keydown";
    for (auto [t, n] : kTypeNames)
        if (t == e.type) name = n;
    Json j = {{"t", name}};
    switch (e.type) {
    case T::KeyDown:
    case T::KeyUp: j["key"] = std::string(keyName(e.key)); break;
    case T::PadDown:
    case T::PadUp: j["pad"] = std::string(padButtonName(e.pad)); break;
    case T::FocusLost:
    case T::FocusGained: break;
    case T::MouseDown:
    // Button events carry a position too, so they go on into the mouse move case.
    case T::MouseUp: j["button"] = int(e.button); [[fallthrough]];
    case T::MouseMove:
        j["x"] = e.position.x;
        j["y"] = e.position.y;
        break;
    // Touch events and the stick share this form, with touchId telling them apart.
    default:
        j["id"] = e.touchId;
        j["x"] = e.position.x;
        j["y"] = e.position.y;
        break;
    }
    return j;
}

// A recording is a file from outside: numbers are checked before they are
// narrowed, as a float or int cast of one out of range is undefined.
float coordinate(const Json& j, const char* name) {
    const Json& v = j.at(name);
    if (!v.is_number()) throw std::runtime_error(fmt::format("\"{}\" is not a number", name));
    const double d = v.get<double>();
    // The comparison is negated so that NaN, for which every comparison is false, is refused as
    // well.
    if (!(std::abs(d) <= double(std::numeric_limits<float>::max())))
        throw std::runtime_error(fmt::format("\"{}\" out of range", name));
    return float(d);
}

int whole(const Json& j, const char* name) {
    const Json& v = j.at(name);
    if (!v.is_number()) throw std::runtime_error(fmt::format("\"{}\" is not a number", name));
    const double d = v.get<double>();
    // Both int limits are exact as doubles, so the range test is exact. 3.0 passes as 3, while 3.5
    // is refused.
    if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()) || d != std::floor(d))
        throw std::runtime_error(fmt::format("\"{}\" is not a whole number in range", name));
    return int(d);
}

// Reads only the fields that belong to the event's type; other keys are ignored. A missing key
// throws from at(), and read adds the file and line to the message.
InputEvent fromJson(const Json& j) {
    InputEvent e;
    const std::string t = j.at("t").get<std::string>();
    bool known = false;
    for (auto [type, n] : kTypeNames)
        if (t == n) {
            e.type = type;
            known = true;
        }
    if (!known) throw std::runtime_error("unknown event \"" + t + "\"");
    if (e.type == T::KeyDown || e.type == T::KeyUp) {
        auto key = parseKey(j.at("key").get<std::string>());
        if (!key) throw std::runtime_error("unknown key " + j.at("key").dump());
        e.key = *key;
        return e;
    }
    if (e.type == T::PadDown || e.type == T::PadUp) {
        auto pad = parsePadButton(j.at("pad").get<std::string>());
        if (!pad) throw std::runtime_error("unknown pad button " + j.at("pad").dump());
        e.pad = *pad;
        return e;
    }
    if (e.type == T::FocusLost || e.type == T::FocusGained) return e;
    e.position = {coordinate(j, "x"), coordinate(j, "y")};
    if (e.type == T::MouseDown || e.type == T::MouseUp) {
        // The range is checked on the int, before the cast makes it a MouseButton.
        int b = whole(j, "button");
        if (b < 0 || b >= kMouseButtons) throw std::runtime_error("mouse button out of range");
        e.button = MouseButton(b);
    } else if (e.type != T::MouseMove) {
        e.touchId = whole(j, "id");
    }
    return e;
}

}  // namespace

InputRecording InputRecording::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot open the recording");
    return read(in, path);
}

InputRecording InputRecording::read(std::istream& in, const std::string& path) {
    InputRecording rec;
    std::string line;
    int lineNo = 0;
    // Faults from the JSON parser, the field checks and fromJson all end in the one handler below,
    // which puts path and line in front, as in "play.jsonl:3: unknown event". Blank lines are
    // skipped but still counted, so the number matches the file.
    try {
        while (std::getline(in, line)) {
            ++lineNo;
            if (line.empty()) continue;
            Json j = Json::parse(line);
            if (lineNo == 1) {
                // Only the presence of the key is tested, not its value. Seed, scene and language
                // may be missing and then keep their defaults.
                if (!j.contains("kitten-recording")) throw std::runtime_error("not a kitten recording (no header)");
                rec.seed = j.value("seed", uint64_t(0));
                rec.scene = j.value("scene", std::string());
                rec.lang = j.value("lang", std::string());
                // A string is kept without its quotes and any other value as its JSON text, so a
                // score of 120 becomes the note "120" and text() writes it back as a string.
                for (auto& [key, value] : j.items())
                    if (key != "kitten-recording" && key != "seed" && key != "scene" && key != "lang")
                        rec.notes[key] = value.is_string() ? value.get<std::string>() : value.dump();
                continue;
            }
            RecordedFrame f;
            f.dt = j.at("dt").get<double>();
            // Zero, negative and NaN times are refused, as is a frame longer than 10 seconds.
            if (!(f.dt > 0 && f.dt <= 10)) throw std::runtime_error("frame time out of range");
            for (auto& e : j.at("events")) f.events.push_back(fromJson(e));
            rec.frames.push_back(std::move(f));
        }
    } catch (const std::exception& e) {
        throw std::runtime_error(fmt::format("{}:{}: {}", path, lineNo, e.what()));
    }
    if (lineNo == 0) throw std::runtime_error(path + ": the recording is empty");
    return rec;
}

namespace {

// Shared by text and InputRecorder, so a recording made live and one written from memory start
// with the same keys.
Json headerOf(uint64_t seed, const std::string& scene, const std::string& lang) {
    return Json{{"kitten-recording", 1}, {"seed", seed}, {"scene", scene}, {"lang", lang}};
}

// JSON output gives a double enough digits to read back as the same value, so a replay gets the
// exact frame time.
Json frameOf(double dt, const std::vector<InputEvent>& list) {
    Json events = Json::array();
    for (const InputEvent& e : list) events.push_back(toJson(e));
    return Json{{"dt", dt}, {"events", events}};
}

}  // namespace

std::string InputRecording::text() const {
    Json header = headerOf(seed, scene, lang);
    // Notes are added last and would replace a header key of the same name; read keeps the four
    // standard keys out of them.
    for (const auto& [key, value] : notes) header[key] = value;
    std::string out = header.dump() + "\n";
    for (const RecordedFrame& f : frames) out += frameOf(f.dt, f.events).dump() + "\n";
    return out;
}

// An existing file at path is emptied on opening.
InputRecorder::InputRecorder(const std::string& path, uint64_t seed, const std::string& scene, const std::string& lang)
    : path_(path), out_(path, std::ios::trunc) {
    if (!out_) throw std::runtime_error(path + ": cannot write the recording");
    out_ << headerOf(seed, scene, lang).dump() << "\n";
    // Flushed at once, so a file that takes nothing (a full disk, /dev/full) fails before the play starts.
    out_.flush();
    if (!out_) throw std::runtime_error(path + ": cannot write the recording (" + std::strerror(errno) + ")");
}

// After a failed write the stream stays in its failed state, so later calls return at the top and
// error_ keeps the first reason. Flushing after every frame shows a failure on the frame it hits,
// and leaves the earlier frames in the file if the play breaks off.
bool InputRecorder::frame(double dt, const InputQueue& queue) {
    if (!out_) return false;
    out_ << frameOf(dt, queue.events()).dump() << "\n";
    out_.flush();
    if (!out_) error_ = path_ + ": cannot write the recording (" + std::strerror(errno) + "); it ends here";
    return bool(out_);
}

// Events are queued in recorded order before their frame runs, matching how InputRecorder::frame
// is called. The recording's seed, scene and language are not applied here; the caller has to set
// the engine up with them first.
void replay(Engine& engine, const InputRecording& recording) {
    for (const RecordedFrame& f : recording.frames) {
        for (const InputEvent& e : f.events) engine.pendingInput().push(e);
        engine.frame(f.dt);
    }
}

}  // namespace engine
