/*
 * Turns scenario text into a list of typed commands and refuses malformed lines before anything is
 * played. load() reads the file and hands its text to parse(), which goes line by line: check the
 * encoding, drop the comment, skip blanks, and let parseLine() split the rest into words and check
 * them through a LineParser. Faults are thrown as ScenarioError with file and line in front, so
 * the first bad line ends the parsing. The runner relies on these checks and does not repeat them
 * for key names or buttons. Apart from that, headerOptions() reads command-line style options out
 * of a script's first line.
 */
#include "engine/scenario/ScenarioScript.h"

#include "engine/core/Input.h"
#include "engine/data/DataError.h"
#include "engine/data/FieldJson.h"
#include "engine/data/JsonText.h"

#include <fmt/format.h>

#include <charconv>
#include <filesystem>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace engine {

namespace {

// Splits a line into words; a double-quoted word keeps its spaces and escapes.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace((unsigned char)line[i])) ++i;
        if (i >= line.size()) break;
        size_t start = i;
        if (line[i] == '"') {
            // The quotes stay part of the word, because unquote() and parseScenarioValue() tell a
            // quoted text by them. A backslash takes the next character with it, so \" does not
            // end the word; if that step runs past the end, the min below brings it back.
            ++i;
            while (i < line.size() && line[i] != '"') i += line[i] == '\\' ? 2 : 1;
            i = std::min(i + 1, line.size());
        } else if (line[i] == '[') {
            // A list stays one word up to its matching bracket, blanks included: "[1, [2, 3]] x"
            // gives "[1, [2, 3]]" and "x". A value in braces has no such handling and must be
            // written without blanks.
            int depth = 0;
            for (; i < line.size(); ++i) {
                if (line[i] == '[') ++depth;
                if (line[i] == ']' && --depth == 0) {
                    ++i;
                    break;
                }
            }
        } else {
            while (i < line.size() && !std::isspace((unsigned char)line[i])) ++i;
        }
        out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Whether a line holds only blanks: the same blanks words() splits at, so
// a line of form feeds is skipped rather than parsed as a command of no words.
bool blank(const std::string& line) {
    for (char ch : line)
        if (!std::isspace((unsigned char)ch)) return false;
    return true;
}

// Scenario output is JSON, which carries UTF-8 only; a line of other bytes
// would make every message that quotes it unwritable.
bool validUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = s[i];
        size_t extra = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            // The lead byte tells how many bytes follow and holds the highest bits of the code
            // point.
            extra = 1, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, cp = c & 0x07;
        } else {
            return false;
        }
        // The sequence is cut off by the end of the line; without this test the loop below would
        // read past the string.
        if (i + extra >= s.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const unsigned char cc = s[i + k];
            if ((cc & 0xC0) != 0x80) return false;
            // Each following byte adds six bits: E2 82 AC starts at 2, becomes 2 * 64 + 2 = 130,
            // then 130 * 64 + 44 = 8364, which is U+20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        static constexpr uint32_t least[] = {0, 0x80, 0x800, 0x10000};
        // Refuses code points written with more bytes than they need, those beyond the Unicode
        // range and the surrogate halves. C0 80, for instance, decodes to 0, below the 0x80 that
        // two bytes must reach.
        if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// The line without its comment.
std::string stripComment(const std::string& line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        // Inside quotes an escaped character is skipped, so \" does not end the quoted text and a
        // later '#' still counts as quoted.
        if (line[i] == '\\' && quoted) {
            ++i;
            continue;
        }
        if (line[i] == '"') quoted = !quoted;
        // Only a '#' at the start or after a blank can open a comment, so one in the middle of a
        // word, as in "Menu#Button", stays.
        if (line[i] == '#' && !quoted && (i == 0 || std::isspace((unsigned char)line[i - 1]))) {
            // A line that starts with '#' is a comment; later, "# text" starts
            // one and "#Type" is a selector.
            const bool lineStart = line.find_first_not_of(" \t") == i;
            if (!lineStart && i + 1 < line.size() && !std::isspace((unsigned char)line[i + 1])) continue;
            // "click #Button # go" is cut to "click #Button ": the first '#' is followed by a
            // letter and kept, the second by a blank.
            return line.substr(0, i);
        }
    }
    return line;
}

// Holds the words of one line and reads them as typed values. A reader either returns a checked
// value or throws through fail(), so parseLine() needs no error paths of its own. The file name is
// kept by reference and must outlive the parser.
class LineParser {
public:
    LineParser(const std::string& file, int line, std::vector<std::string> w) : file_(file), line_(line), w_(std::move(w)) {}

    // Marked noreturn because value() and op() end in it without returning anything themselves.
    [[noreturn]] void fail(const std::string& what) const {
        throw ScenarioError(fmt::format("{}:{}: {}", file_, line_, what));
    }
    size_t size() const { return w_.size(); }
    // Does not check the index; callers test the word count first.
    const std::string& at(size_t i) const { return w_[i]; }
    void expectCount(size_t n, const char* usage) const {
        if (w_.size() != n) fail(fmt::format("expected \"{}\"", usage));
    }
    double number(size_t i, const char* usage) const {
        if (i >= w_.size()) fail(fmt::format("expected \"{}\"", usage));
        const std::string& s = w_[i];
        double v = 0;
        // The whole word has to be used up: "1.5s" stops at the "s" and is refused. So is "+1", as
        // from_chars takes no plus sign.
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // from_chars also reads "inf" and "nan": a wait or a timeout of those never ends.
        if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v))
            fail(fmt::format("\"{}\" is not a number (expected \"{}\")", s, usage));
        return v;
    }
    // A screen position or axis, held as a float.
    float coordinate(size_t i, const char* usage) const {
        const double v = number(i, usage);
        // A number such as 1e39 is a fine double but too large for a float, and converting it
        // would be undefined behaviour.
        if (std::abs(v) > double(std::numeric_limits<float>::max()))
            fail(fmt::format("\"{}\" is out of range (expected \"{}\")", w_[i], usage));
        return float(v);
    }
    nlohmann::json value(size_t i) const {
        // parseScenarioValue() knows nothing of files and lines, so its error is thrown again with
        // both in front.
        try {
            return parseScenarioValue(w_[i]);
        } catch (const ScenarioError& e) {
            fail(e.what());
        }
    }
    CompareOp op(size_t i) const {
        // Words are compared whole, so "<=" is not mistaken for "<" and the order of the table
        // does not matter.
        static const std::pair<const char*, CompareOp> ops[] = {
            {"==", CompareOp::Equal}, {"!=", CompareOp::NotEqual}, {"<=", CompareOp::LessEqual},
            {">=", CompareOp::GreaterEqual}, {"<", CompareOp::Less}, {">", CompareOp::Greater},
            {"~=", CompareOp::About}, {"contains", CompareOp::Contains},
        };
        if (i < w_.size())
            for (auto [name, o] : ops)
                if (w_[i] == name) return o;
        fail(fmt::format("expected a comparison (== != < <= > >= ~= contains) after the selector, got \"{}\"",
                         i < w_.size() ? w_[i] : ""));
    }

private:
    const std::string& file_;
    int line_;
    std::vector<std::string> w_;
};

// Reads a quoted word as a JSON string, so "a\tb" holds a tab. If JSON refuses it, as with the
// unknown escape in "a\d", only the outer quotes go and the rest stays as written. Words without
// quotes come back unchanged.
std::string unquote(const std::string& s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') {
        try {
            return nlohmann::json::parse(s).get<std::string>();
        } catch (...) {
            return s.substr(1, s.size() - 2);
        }
    }
    return s;
}

// Turns one line into a command. The line must hold at least one word, which parse() ensures by
// skipping blank ones. The command keeps the raw line, comment included, for the runner's reports,
// while the words come from the stripped one.
ScenarioCommand parseLine(const std::string& file, int lineNo, const std::string& raw) {
    using K = ScenarioCommand::Kind;
    std::string line = stripComment(raw);
    LineParser p(file, lineNo, words(line));
    ScenarioCommand c;
    c.line = lineNo;
    c.text = raw;
    const std::string& cmd = p.at(0);

    // Reads SELECTOR OP VALUE, plus a tolerance for ~=, from the words before end. In "until X ==
    // 3 within 5" end is 4: the value is word 3, and 1 + 3 must equal end, so nothing is left
    // over. Comparing with end rather than the word count keeps "within" from being read as a
    // tolerance.
    auto comparison = [&](size_t selectorAt, size_t end) {
        if (selectorAt >= p.size()) p.fail("expected a selector");
        c.selector = p.at(selectorAt);
        c.op = p.op(selectorAt + 1);
        if (selectorAt + 2 >= end) p.fail("expected a value after the comparison");
        c.value = p.value(selectorAt + 2);
        if (c.op == CompareOp::About) {
            if (selectorAt + 3 >= end) p.fail("expected a tolerance after the value of ~= (\"~= 1.5 0.01\")");
            c.tolerance = p.number(selectorAt + 3, "~= VALUE TOLERANCE");
            if (c.tolerance < 0) p.fail("a tolerance is zero or more");
            if (selectorAt + 4 != end) p.fail("unexpected words after the tolerance");
        } else if (selectorAt + 3 != end) {
            p.fail("unexpected words after the value (quote texts with spaces)");
        }
    };

    // The message quotes the last word, so this fits only commands that end in their seconds, as
    // wait, until and swipe do.
    auto longest = [&](double seconds) {
        if (seconds > kMaxScenarioSeconds)
            p.fail(fmt::format("{} s is longer than a scenario command may run (at most {:.0f} s)", p.at(p.size() - 1),
                               kMaxScenarioSeconds));
    };
    if (cmd == "wait") {
        p.expectCount(2, "wait SECONDS");
        c.kind = K::Wait;
        c.seconds = p.number(1, "wait SECONDS");
        if (c.seconds < 0) p.fail("wait needs a time of zero or more seconds");
        longest(c.seconds);
    } else if (cmd == "frames") {
        p.expectCount(2, "frames N");
        c.kind = K::Frames;
        double n = p.number(1, "frames N");
        // The range is tested before the conversion to long, which is undefined for numbers that
        // do not fit. Comparing back refuses fractions: 2.5 becomes 2 and differs, while 1e3
        // passes as 1000.
        if (n < 0 || n >= 0x1p63 || n != double(long(n))) p.fail("frames needs a whole number of zero or more");
        if (n > double(kMaxScenarioFrames))
            p.fail(fmt::format("{} frames are more than a scenario command may run (at most {})", p.at(1), kMaxScenarioFrames));
        c.count = long(n);
    } else if (cmd == "until") {
        c.kind = K::Until;
        // Six words is the shortest form; ~= needs a seventh for its tolerance, which comparison()
        // checks.
        if (p.size() < 6 || p.at(p.size() - 2) != "within") p.fail("expected \"until SELECTOR OP VALUE within SECONDS\"");
        comparison(1, p.size() - 2);
        c.seconds = p.number(p.size() - 1, "within SECONDS");
        if (c.seconds < 0) p.fail("until needs a time of zero or more seconds after within");
        longest(c.seconds);
    } else if (cmd == "key") {
        p.expectCount(3, "key down|up|press KEY");
        const std::string& how = p.at(1);
        if (how == "down") c.kind = K::KeyDown;
        else if (how == "up") c.kind = K::KeyUp;
        else if (how == "press") c.kind = K::KeyPress;
        else p.fail("expected \"key down|up|press KEY\"");
        // The name is checked here but stored as text in the selector field; the runner parses it
        // again when it queues the event.
        if (!parseKey(p.at(2))) p.fail(fmt::format("unknown key \"{}\" (letters, digits, Space, Enter, Escape, Up, F1...)", p.at(2)));
        c.selector = p.at(2);
    } else if (cmd == "pad") {
        p.expectCount(3, "pad down|up BUTTON");
        if (p.at(1) == "down") c.kind = K::PadDown;
        else if (p.at(1) == "up") c.kind = K::PadUp;
        else p.fail("expected \"pad down|up BUTTON\"");
        if (!parsePadButton(p.at(2))) p.fail(fmt::format("unknown pad button \"{}\" (A, B, X, Y, Back, Start, LB, RB)", p.at(2)));
        c.selector = p.at(2);
    } else if (cmd == "mouse") {
        p.expectCount(3, "mouse press|release left|right");
        if (p.at(1) == "press") c.kind = K::MousePress;
        else if (p.at(1) == "release") c.kind = K::MouseRelease;
        else p.fail("expected \"mouse press|release left|right\"");
        if (p.at(2) != "left" && p.at(2) != "right") p.fail("the mouse button is left or right");
        c.word = p.at(2);
    } else if (cmd == "pointer") {
        if (p.size() != 4 || p.at(1) != "move") p.fail("expected \"pointer move X Y\"");
        c.kind = K::PointerMove;
        c.a = {p.coordinate(2, "pointer move X Y"), p.coordinate(3, "pointer move X Y")};
    } else if (cmd == "click" || cmd == "tap" || cmd == "dump") {
        p.expectCount(2, cmd == "click" ? "click SELECTOR" : cmd == "tap" ? "tap SELECTOR" : "dump SELECTOR");
        c.kind = cmd == "click" ? K::Click : cmd == "tap" ? K::Tap : K::Dump;
        c.selector = p.at(1);
    } else if (cmd == "swipe") {
        p.expectCount(6, "swipe X1 Y1 X2 Y2 SECONDS");
        c.kind = K::Swipe;
        const char* u = "swipe X1 Y1 X2 Y2 SECONDS";
        c.a = {p.coordinate(1, u), p.coordinate(2, u)};
        c.b = {p.coordinate(3, u), p.coordinate(4, u)};
        c.seconds = p.number(5, u);
        if (c.seconds < 0) p.fail("a swipe takes zero or more seconds");
        longest(c.seconds);
    } else if (cmd == "touch") {
        const char* u = "touch down|move|up ID X Y";
        p.expectCount(5, u);
        if (p.at(1) == "down") c.kind = K::TouchDown;
        else if (p.at(1) == "move") c.kind = K::TouchMove;
        else if (p.at(1) == "up") c.kind = K::TouchUp;
        else p.fail(fmt::format("expected \"{}\"", u));
        const double id = p.number(2, u);
        // As with frames, the limits come first so that the cast to int is defined. Negative ids
        // are accepted.
        if (id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max() || id != double(int(id)))
            p.fail("a touch id is a whole number");
        c.touchId = int(id);
        c.a = {p.coordinate(3, u), p.coordinate(4, u)};
    } else if (cmd == "joystick") {
        p.expectCount(3, "joystick X Y");
        c.kind = K::Joystick;
        const double x = p.number(1, "joystick X Y"), y = p.number(2, "joystick X Y");
        // Tested as doubles, before narrowing: 1.0000000001 is refused although it would round to
        // 1 as a float.
        if (std::abs(x) > 1 || std::abs(y) > 1) p.fail("joystick axes lie in [-1, 1]");
        c.a = {float(x), float(y)};
    } else if (cmd == "set") {
        p.expectCount(3, "set SELECTOR VALUE");
        c.kind = K::Set;
        c.selector = p.at(1);
        c.value = p.value(2);
    } else if (cmd == "expect") {
        c.kind = K::Expect;
        comparison(1, p.size());
    } else if (cmd == "expect-log") {
        p.expectCount(3, "expect-log info|warning|error \"TEXT\"");
        if (p.at(1) != "info" && p.at(1) != "warning" && p.at(1) != "error")
            p.fail("the log level is info, warning or error");
        c.kind = K::ExpectLog;
        c.word = p.at(1);
        // The text to look for travels in the selector field and the level in word, which is also
        // why failure reports show the text under "selector".
        c.selector = unquote(p.at(2));
    } else if (cmd == "expect-lines") {
        const char* u = "expect-lines FILE \"TEXT\" OP COUNT";
        p.expectCount(5, u);
        // The runner joins this path to the data folder, and joining an absolute path would
        // replace the folder instead. Path parts are compared whole, so "a..b/log" passes and
        // "a/../log" does not.
        const std::filesystem::path file(p.at(1));
        bool inside = file.is_relative() && !file.empty();
        for (const auto& part : file)
            if (part == "..") inside = false;
        if (!inside) p.fail("the file is a path inside the data folder (relative, without \"..\")");
        c.kind = K::ExpectLines;
        c.word = p.at(1);
        c.selector = unquote(p.at(2));
        c.op = p.op(3);
        // A count is a number, which contains cannot search, and this command has no place for the
        // tolerance ~= needs.
        if (c.op == CompareOp::About || c.op == CompareOp::Contains) p.fail("expect-lines compares a count: == != < <= > >=");
        const double count = p.number(4, u);
        // Whole numbers up to 1e15 are exact in a double, so the conversion to a 64-bit integer
        // below loses nothing.
        if (count < 0 || count > 1e15 || count != std::floor(count)) p.fail("a count of lines is a whole number of zero or more");
        c.value = int64_t(count);
    } else if (cmd == "focus") {
        p.expectCount(2, "focus lost|gained");
        if (p.at(1) == "lost") c.kind = K::FocusLost;
        else if (p.at(1) == "gained") c.kind = K::FocusGained;
        else p.fail("expected \"focus lost|gained\"");
    } else if (cmd == "expect-layout") {
        p.expectCount(1, "expect-layout");
        c.kind = K::ExpectLayout;
    } else if (cmd == "load-scene") {
        p.expectCount(2, "load-scene KEY");
        c.kind = K::LoadScene;
        c.selector = p.at(1);
    } else if (cmd == "echo") {
        c.kind = K::Echo;
        // Works on the line instead of its words, so unquoted text keeps its inner spacing: "echo
        // a   b" prints "a   b". The first "echo" found is the command itself, as only blanks can
        // stand before it.
        size_t at = line.find("echo") + 4;
        std::string rest = line.substr(at);
        size_t first = rest.find_first_not_of(" \t");
        c.selector = first == std::string::npos ? "" : unquote(rest.substr(first, rest.find_last_not_of(" \t\r") - first + 1));
    } else if (cmd == "scene-hash") {
        p.expectCount(1, "scene-hash");
        c.kind = K::SceneHash;
    } else {
        p.fail(fmt::format("unknown command \"{}\" (wait, frames, until, key, mouse, pointer, click, tap, swipe, touch, "
                           "joystick, set, expect, expect-log, expect-lines, expect-layout, dump, load-scene, echo, scene-hash)", cmd));
    }
    return c;
}

}  // namespace

nlohmann::json parseScenarioValue(const std::string& text) {
    if (text.empty()) return "";
    const char f = text.front();
    // The first character decides whether the word is tried as JSON; anything else, such as Idle,
    // is plain text without quotes.
    if (f == '"' || f == '[' || f == '{' || f == '-' || std::isdigit((unsigned char)f) || text == "true" ||
        text == "false" || text == "null") {
        try {
            // The scene loader's depth limit: copying or printing a value nested deeper recurses past the stack.
            return parseJsonText(text, "value");
        } catch (const DataError& e) {
            // Recognises the depth error by its wording, so the phrase "nested deeper" in the JSON
            // reader's message must stay in step with this test.
            if (std::string_view(e.what()).find("nested deeper") != std::string_view::npos)
                throw ScenarioError(fmt::format("the value is nested deeper than {} levels", kMaxJsonDepth));
            // Quotes and brackets show that JSON was meant, so a fault there is an error. A word
            // that merely starts like a number, such as 3rd, falls through and is taken as text.
            if (f == '"' || f == '[' || f == '{') throw ScenarioError("\"" + text + "\" is not a valid value");
        }
    }
    return text;
}

ScenarioScript ScenarioScript::parse(const std::string& text, const std::string& file) {
    ScenarioScript script;
    script.file = file;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        // Skipped lines are counted too, so the numbers in messages match the file.
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        if (!validUtf8(raw)) throw ScenarioError(fmt::format("{}:{}: the line is not UTF-8 text", file, lineNo));
        // The comment goes first, so a line with nothing but a comment is skipped as well.
        if (blank(stripComment(raw))) continue;
        try {
            script.commands.push_back(parseLine(file, lineNo, raw));
        } catch (const ScenarioError&) {
            // These already carry file and line; only other exceptions get them added below.
            throw;
        } catch (const std::exception& e) {
            throw ScenarioError(fmt::format("{}:{}: {}", file, lineNo, e.what()));
        }
    }
    return script;
}

std::vector<std::string> ScenarioScript::headerOptions(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string first;
    // A file that cannot be opened or is empty simply has no options; load() is the one that
    // reports a file it cannot open.
    if (!in || !std::getline(in, first)) return {};
    return headerOptionsOf(first, path);
}

std::vector<std::string> ScenarioScript::headerOptionsOf(std::string_view text, const std::string& file) {
    std::string first(text.substr(0, text.find('\n')));
    if (!first.empty() && first.back() == '\r') first.pop_back();
    static constexpr std::string_view kHeader = "# kitten:";
    // Searching backwards from position 0 tests the start alone, so the header must stand at the
    // very beginning of the line.
    if (first.rfind(kHeader, 0) != 0) return {};
    // Split as a shell would: blanks part words, quotes keep them together.
    std::vector<std::string> out;
    std::string word;
    // Kept apart from word so that an empty pair of quotes still yields an empty option. For
    // example, --a "b c" --x='d e' gives three options: "--a", "b c" and "--x=d e".
    bool inWord = false;
    char quote = 0;
    for (size_t i = kHeader.size(); i < first.size(); ++i) {
        const char ch = first[i];
        if (quote) {
            // Within double quotes a backslash takes the next character literally; within single
            // quotes it is an ordinary character.
            if (ch == quote) quote = 0;
            else if (ch == '\\' && quote == '"' && i + 1 < first.size()) word += first[++i];
            else word += ch;
        } else if (ch == '"' || ch == '\'') {
            quote = ch;
            inWord = true;
        } else if (ch == '\\' && i + 1 < first.size()) {
            word += first[++i];
            inWord = true;
        } else if (std::isspace((unsigned char)ch)) {
            if (inWord) out.push_back(std::move(word));
            // A string that was moved from has no defined content, so it is cleared before the
            // next word starts.
            word.clear();
            inWord = false;
        } else {
            word += ch;
            inWord = true;
        }
    }
    if (quote) throw ScenarioError(fmt::format("{}:1: the \"# kitten:\" header has a quote that is not closed", file));
    // The last word usually has no blank after it to push it out.
    if (inWord) out.push_back(std::move(word));
    return out;
}

ScenarioScript ScenarioScript::load(const std::string& path) {
    // Opened as binary, so line ends arrive unchanged and parse() strips the carriage returns
    // itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScenarioError(fmt::format("{}: cannot open the scenario file", path));
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), path);
}

}  // namespace engine
