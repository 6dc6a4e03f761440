#pragma once
// ScenarioScript: a scenario file parsed into commands.
//
// One command a line; '#' starts a comment (outside quotes). The commands:
//   wait S | frames N | until SEL OP VALUE within S
//   key down|up|press KEY | mouse press|release left|right | pointer move X Y
//   click SEL | tap SEL | swipe X1 Y1 X2 Y2 S | touch down|move|up ID X Y
//   joystick X Y | set SEL VALUE | expect SEL OP VALUE [TOLERANCE]
//   expect-log info|warning|error "TEXT" | expect-lines FILE "TEXT" OP N | expect-layout
//   dump SEL | load-scene KEY | echo TEXT
// OP is one of == != < <= > >= ~= contains. A malformed line is a
// ScenarioError naming the file, the line and what was expected; so is a
// line that is not UTF-8 and a number that is not finite (inf, nan) or does
// not fit what holds it, a value nested deeper than data files may be
// (kMaxJsonDepth), a wait or timeout over kMaxScenarioSeconds and a count
// of frames over kMaxScenarioFrames.
//
// A first line "# kitten: --scene home3 --lang en" gives the run options
// (see headerOptions); to the commands it is a comment.

#include "engine/core/Math.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The longest one command may run: a day of game time, or ten million
// frames (46 hours at 60 frames a second).
inline constexpr double kMaxScenarioSeconds = 86400;
inline constexpr long kMaxScenarioFrames = 10'000'000;

struct ScenarioError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, About, Contains };

struct ScenarioCommand {
    enum class Kind {
        Wait, Frames, Until, KeyDown, KeyUp, KeyPress, PadDown, PadUp, MousePress, MouseRelease, PointerMove,
        Click, Tap, Swipe, TouchDown, TouchMove, TouchUp, Joystick, Set, Expect, ExpectLog, ExpectLines, ExpectLayout, Dump,
        LoadScene, Echo, FocusLost, FocusGained, SceneHash
    };
    Kind kind = Kind::Echo;
    int line = 0;
    std::string text;       // the line as written, for messages
    std::string selector;   // SEL, KEY, scene key, echo text, log text or the text lines must hold
    std::string word;       // mouse button, log level or a file in the data folder
    CompareOp op = CompareOp::Equal;
    nlohmann::json value;   // VALUE
    double tolerance = 0;   // for ~=
    double seconds = 0;     // wait, until ... within, swipe duration
    long count = 0;         // frames
    int touchId = 0;
    vec2 a{0}, b{0};        // positions, joystick axes
};

struct ScenarioScript {
    std::string file;
    std::vector<ScenarioCommand> commands;

    static ScenarioScript parse(const std::string& text, const std::string& file);
    static ScenarioScript load(const std::string& path);
    // The words of the file's "# kitten:" first line, split as a shell
    // splits them (quotes keep blanks); none without that line. Throws
    // ScenarioError for a quote left open.
    static std::vector<std::string> headerOptions(const std::string& path);
    // The same from the text of a scenario (its first line), file naming it.
    static std::vector<std::string> headerOptionsOf(std::string_view text, const std::string& file);
};

// Parses a value as scenario files write it: a JSON value (number, "text",
// [list], true, false, null) or a bare word taken as text.
nlohmann::json parseScenarioValue(const std::string& text);

}  // namespace engine
