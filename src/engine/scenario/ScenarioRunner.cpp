/*
 * Plays a parsed script against a running engine. run() takes the commands in order, execute()
 * turns each into queued input, a host call, a property write, a check or an output line, and
 * frame() advances the game and, when asked, times it. Input commands only queue events, so the
 * game sees them once a later frame runs. A failed check and an error are counted apart: an error
 * ends the run, while a failed check ends it only with failFast. Results leave as JSON lines on
 * the output stream, and the exit code comes from the two counters at the end.
 */
#include "engine/scenario/ScenarioRunner.h"
#include "engine/scenario/StateHash.h"

#include "engine/scenario/Selector.h"
#include "engine/data/FieldJson.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <fstream>

namespace engine {

namespace {

const char* opName(CompareOp op) {
    switch (op) {
    case CompareOp::Equal: return "==";
    case CompareOp::NotEqual: return "!=";
    case CompareOp::Less: return "<";
    case CompareOp::LessEqual: return "<=";
    case CompareOp::Greater: return ">";
    case CompareOp::GreaterEqual: return ">=";
    case CompareOp::About: return "~=";
    case CompareOp::Contains: return "contains";
    }
    return "==";
}

// Compares lists element by element with the same tolerance, at any depth: [1, 2] is about [1.005,
// 2] with 0.01. Lists of different lengths, and pairs that are neither two numbers nor two lists,
// are not about equal, even if they are identical texts.
bool about(const Json& a, const Json& b, double tol) {
    if (a.is_number() && b.is_number()) return std::abs(a.get<double>() - b.get<double>()) <= tol;
    if (a.is_array() && b.is_array() && a.size() == b.size()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!about(a[i], b[i], tol)) return false;
        return true;
    }
    return false;
}

// Throws SelectorError when the values cannot be ordered.
bool compare(CompareOp op, const Json& actual, const Json& expected, double tol) {
    // The operators that work on more than numbers are settled here; the four ordering ones fall
    // through to the number check below, which lets them read both sides as doubles.
    switch (op) {
    case CompareOp::Equal: return scenarioEqual(actual, expected);
    case CompareOp::NotEqual: return !scenarioEqual(actual, expected);
    case CompareOp::About: return about(actual, expected, tol);
    case CompareOp::Contains:
        if (actual.is_string() && expected.is_string())
            return actual.get<std::string>().find(expected.get<std::string>()) != std::string::npos;
        if (actual.is_array()) {
            for (auto& e : actual)
                if (scenarioEqual(e, expected)) return true;
            return false;
        }
        throw SelectorError("contains needs a text or a list, got " + actual.dump());
    default: break;
    }
    if (!actual.is_number() || !expected.is_number())
        throw SelectorError(fmt::format("{} needs numbers, got {} and {}", opName(op), actual.dump(), expected.dump()));
    const double a = actual.get<double>(), b = expected.get<double>();
    switch (op) {
    case CompareOp::Less: return a < b;
    case CompareOp::LessEqual: return a <= b;
    case CompareOp::Greater: return a > b;
    case CompareOp::GreaterEqual: return a >= b;
    default: return false;
    }
}

// The parser admits only info, warning and error, so what falls through to Info is the word
// "info".
LogLevel levelOf(const std::string& word) {
    if (word == "warning") return LogLevel::Warning;
    if (word == "error") return LogLevel::Error;
    return LogLevel::Info;
}

}  // namespace

ScenarioRunner::ScenarioRunner(ScenarioHost& host, std::ostream& out, ScenarioOptions options)
    : host_(host), out_(out), options_(options), logs_(std::make_shared<CaptureSink>()) {
    // The sink listens from construction on, so expect-log also finds messages logged before
    // run(). The destructor takes it out through the same host, which therefore has to outlive the
    // runner.
    host_.engine().log().addSink(logs_);
    // A null stats_ is what tells frame() and run() that no statistics are wanted.
    if (options_.statsEvery > 0) stats_ = std::make_unique<FrameStats>(options_.statsEvery);
}

ScenarioRunner::~ScenarioRunner() { host_.engine().log().removeSink(logs_); }

void ScenarioRunner::frame() {
    if (!stats_) {
        host_.engine().frame(options_.frameDt);
        return;
    }
    // The host reports a running total of waiting, so the difference across the frame is this
    // frame's share.
    const double waitedBefore = host_.loadWaitSeconds();
    const auto start = std::chrono::steady_clock::now();
    host_.engine().frame(options_.frameDt);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const double waited = host_.loadWaitSeconds() - waitedBefore;
    // A null sample means there is no memory line to print after this frame; the frame itself has
    // been handed to the statistics either way.
    Json sample = stats_->add(took.count(), waited, host_.engine().time().unscaledTime);
    if (sample.is_null()) return;
    sample["objects"] = objectCount();
    out_ << Json{{"memory", sample}}.dump() << std::endl;
}

size_t ScenarioRunner::objectCount() const {
    Engine& e = host_.engine();
    return e.activeScene().objectCount() + e.persistentScene().objectCount();
}

// Uses stats_ unchecked, so it may be called only when statistics are on, as run() does.
void ScenarioRunner::reportStats() {
    const double now = host_.engine().time().unscaledTime;
    Json sample = FrameStats::memorySample(now);
    sample["objects"] = objectCount();
    out_ << Json{{"memory", sample}}.dump() << "\n";
    out_ << Json{{"frame-stats", stats_->summary()}}.dump() << "\n";
    out_ << Json{{"log", {{"errors", logs_->count(LogLevel::Error)}, {"warnings", logs_->count(LogLevel::Warning)}}}}.dump()
         << "\n";
}

void ScenarioRunner::runFor(double seconds) {
    // Part frames round up: 0.11 s at 1/60 is 6.6 frames, so 7 run. The small subtraction keeps
    // rounding noise from adding one, as a quotient of 6.0000000001 still gives 6. Zero seconds
    // run no frame.
    const long n = long(std::ceil(seconds / options_.frameDt - 1e-9));
    for (long i = 0; i < n; ++i) frame();
}

bool ScenarioRunner::check(const ScenarioCommand& c, Json& actual) {
    Selector selector(host_.engine());
    // The value is stored before the comparison so that the caller can report it when the check
    // fails. A selector that does not resolve throws instead, and run() turns that into an error.
    actual = selector.resolve(c.selector).read();
    return compare(c.op, actual, c.value, c.tolerance);
}

void ScenarioRunner::reportFailure(const ScenarioScript& script, const ScenarioCommand& c, const Json& expected,
                                   const Json& actual, const std::string& why) {
    // Counts towards exit code 1 and does not stop the run by itself; the caller decides that from
    // failFast.
    ++failures_;
    Json line = {{"failure", why}, {"file", script.file}, {"line", c.line}, {"command", c.text}};
    if (!c.selector.empty()) line["selector"] = c.selector;
    line["expected"] = expected;
    line["actual"] = actual;
    out_ << line.dump() << "\n";
}

void ScenarioRunner::reportError(const ScenarioScript& script, const ScenarioCommand& c, const std::string& why) {
    // Counts towards exit code 2. The callers in execute() return false afterwards, whatever
    // failFast says.
    ++errors_;
    out_ << Json{{"error", why}, {"file", script.file}, {"line", c.line}, {"command", c.text}}.dump() << "\n";
}

bool ScenarioRunner::execute(const ScenarioScript& script, const ScenarioCommand& c) {
    using K = ScenarioCommand::Kind;
    Engine& e = host_.engine();
    InputQueue& in = e.pendingInput();
    std::string error;
    switch (c.kind) {
    case K::Wait: runFor(c.seconds); break;
    case K::Frames:
        for (long i = 0; i < c.count; ++i) frame();
        break;
    case K::Until: {
        // The limit is measured on the game's unscaled clock, not the wall clock, so a slow
        // machine gets the same number of frames.
        const double start = e.time().unscaledTime;
        Json actual;
        for (;;) {
            // What the selector names may not exist yet (a scene still
            // loading): it has the whole time to appear.
            std::string unresolved;
            // The selector is resolved afresh on each pass, since the frame in between may have
            // created or removed what it names.
            Selector selector(e);
            try {
                actual = selector.resolve(c.selector).read();
            } catch (const SelectorError& ex) {
                unresolved = ex.what();
            }
            // The condition is tested before the time limit, so one that already holds costs no
            // frame, "within 0" still tests once, and the last frame's result counts. compare()
            // stands outside the try: values that cannot be compared end the command at once
            // instead of being retried.
            if (unresolved.empty() && compare(c.op, actual, c.value, c.tolerance)) break;
            if (e.time().unscaledTime - start + 1e-9 >= c.seconds) {
                // A selector that never resolved is an error (exit code 2); one that resolved to a
                // value that does not match is a failed check (exit code 1).
                if (!unresolved.empty())
                    throw SelectorError(fmt::format("{} (still so after {} s)", unresolved, c.seconds));
                reportFailure(script, c, {{opName(c.op), c.value}}, actual,
                              fmt::format("not true within {} s", c.seconds));
                return !options_.failFast;
            }
            frame();
        }
        break;
    }
    // The parser has already refused unknown key and button names, so the results are dereferenced
    // without a test here and below. A command built by hand must keep to that rule.
    case K::KeyDown: in.push(InputEvent::keyDown(*parseKey(c.selector))); break;
    case K::KeyUp: in.push(InputEvent::keyUp(*parseKey(c.selector))); break;
    case K::KeyPress:
        // The frame between the two events lets the game see the key held. The release stays
        // queued until the next command that runs a frame.
        in.push(InputEvent::keyDown(*parseKey(c.selector)));
        frame();
        in.push(InputEvent::keyUp(*parseKey(c.selector)));
        break;
    case K::PadDown: in.push(InputEvent::padDown(*parsePadButton(c.selector))); break;
    case K::PadUp: in.push(InputEvent::padUp(*parsePadButton(c.selector))); break;
    case K::MousePress:
    case K::MouseRelease: {
        MouseButton b = c.word == "right" ? MouseButton::Right : MouseButton::Left;
        vec2 p = e.input().mousePosition();
        in.push(c.kind == K::MousePress ? InputEvent::mouseDown(b, p) : InputEvent::mouseUp(b, p));
        break;
    }
    case K::PointerMove: in.push(InputEvent::mouseMove(c.a)); break;
    case K::Click:
    case K::Tap: {
        GameObject* target = Selector(e).object(c.selector);
        // The host does the clicking or tapping; a refusal is an error with the host's reason, not
        // a failed check.
        bool ok = c.kind == K::Click ? host_.click(*target, error) : host_.tap(*target, error);
        if (!ok) {
            reportError(script, c, error);
            return false;
        }
        break;
    }
    case K::Swipe: {
        const int id = 9;  // a finger of its own, apart from scripted touches
        in.push(InputEvent::touch(InputEvent::Type::TouchDown, id, c.a));
        frame();
        // At least one move is sent, so a swipe of 0 s still reaches its end point. 0.05 s at 1/60
        // gives 3 moves, at one third, two thirds and the whole way, each with its own frame; the
        // touch-up then waits for the next frame.
        const long n = std::max(1L, long(std::ceil(c.seconds / options_.frameDt - 1e-9)));
        for (long i = 1; i <= n; ++i) {
            in.push(InputEvent::touch(InputEvent::Type::TouchMove, id, c.a + (c.b - c.a) * (float(i) / float(n))));
            frame();
        }
        in.push(InputEvent::touch(InputEvent::Type::TouchUp, id, c.b));
        break;
    }
    case K::TouchDown: in.push(InputEvent::touch(InputEvent::Type::TouchDown, c.touchId, c.a)); break;
    case K::TouchMove: in.push(InputEvent::touch(InputEvent::Type::TouchMove, c.touchId, c.a)); break;
    case K::TouchUp: in.push(InputEvent::touch(InputEvent::Type::TouchUp, c.touchId, c.a)); break;
    case K::Joystick:
        if (!host_.setJoystick(c.a, error)) {
            reportError(script, c, error);
            return false;
        }
        break;
    case K::Set: Selector(e).resolve(c.selector).write(c.value, e); break;
    case K::Expect: {
        Json actual;
        if (!check(c, actual)) {
            // For ~= the report carries the tolerance too, as the value alone would not show why
            // the check failed.
            Json expected = c.op == CompareOp::About ? Json{{"~=", c.value}, {"tolerance", c.tolerance}}
                                                     : Json{{opName(c.op), c.value}};
            reportFailure(script, c, expected, actual, "expectation not met");
            return !options_.failFast;
        }
        break;
    }
    case K::ExpectLog:
        if (!logs_->contains(levelOf(c.word), c.selector)) {
            // The report lists the captured messages of the same level, to show what was logged
            // instead.
            Json seen = Json::array();
            for (auto& entry : logs_->entries())
                if (entry.level == levelOf(c.word)) seen.push_back(entry.message);
            reportFailure(script, c, Json{{c.word, c.selector}}, seen, "no such log message");
            return !options_.failFast;
        }
        break;
    case K::ExpectLines: {
        // Background writes must be finished before the file is read, or the count could miss
        // lines.
        host_.finishWrites();
        const std::filesystem::path dir = host_.dataDir();
        if (dir.empty()) {
            reportError(script, c, "the game has no data folder to read " + c.word + " in");
            return false;
        }
        // A file that cannot be opened yields no lines, so its count is 0 and is compared like any
        // other.
        std::ifstream file(dir / c.word, std::ios::binary);
        long count = 0;
        // Counts lines, not occurrences: a line holding the text twice adds 1.
        for (std::string line; std::getline(file, line);) count += line.find(c.selector) != std::string::npos;
        if (!compare(c.op, Json(count), c.value, 0)) {
            reportFailure(script, c, Json{{opName(c.op), c.value}}, count,
                          fmt::format("the lines of {} holding the text are not as expected", c.word));
            return !options_.failFast;
        }
        break;
    }
    case K::ExpectLayout: {
        const std::vector<std::string> faults = host_.layoutFaults();
        if (!faults.empty()) {
            const vec2 screen = e.input().screenSize();
            reportFailure(script, c, Json::array(), Json(faults),
                          fmt::format("the screen does not fit {} x {}", int(screen.x), int(screen.y)));
            return !options_.failFast;
        }
        break;
    }
    case K::Dump:
        // The ordered type prints the selector ahead of its value, in the order given here.
        out_ << nlohmann::ordered_json{{"dump", c.selector}, {"value", Selector(e).resolve(c.selector).dump()}}.dump() << "\n";
        break;
    case K::LoadScene:
        if (!host_.loadScene(c.selector, error)) {
            reportError(script, c, error);
            return false;
        }
        break;
    case K::Echo: out_ << Json{{"echo", c.selector}}.dump() << "\n"; break;
    // As the window does when the player switches away: what is held is let
    // go, then the game hears of it in the next frame.
    case K::FocusLost:
        for (int k = 1; k < int(Key::Count); ++k)
            if (e.input().getKey(Key(k))) in.push(InputEvent::keyUp(Key(k)));
        // The argument is true for focus lost and false for focus gained.
        in.push(InputEvent::focus(true));
        break;
    case K::FocusGained: in.push(InputEvent::focus(false)); break;
    case K::SceneHash: out_ << Json{{"scene-hash", sceneHashText(e.activeScene())}}.dump() << "\n"; break;
    }
    return true;
}

int ScenarioRunner::run(const ScenarioScript& script) {
    for (const ScenarioCommand& c : script.commands) {
        // The limit is looked at between commands, so a long wait runs to its end. The 1e-9 lets a
        // clock that summed up to just under the limit count as having reached it.
        if (options_.stopAfter > 0 && host_.engine().time().unscaledTime + 1e-9 >= options_.stopAfter) break;
        bool goOn = true;
        // Exceptions stop here as error lines, so the statistics and the exit code still follow.
        try {
            goOn = execute(script, c);
        } catch (const SelectorError& ex) {
            reportError(script, c, ex.what());
            goOn = false;
        } catch (const std::exception& ex) {
            reportError(script, c, ex.what());
            goOn = false;
        }
        if (!goOn) break;
    }
    if (stats_) reportStats();
    // Errors outrank failures: one error and three failures give 2. The counters are not reset, so
    // a second script run on the same runner adds to them.
    if (errors_ > 0) return 2;
    return failures_ > 0 ? 1 : 0;
}

}  // namespace engine
