/*
 * Turns the program's arguments into AppOptions in one or two passes. The first pass parses the
 * command line alone, which shows whether a scenario was named. If that scenario's header holds
 * options, opt is reset and a second pass parses the header's words followed by the user's. Both
 * passes go through the same parse(), so they share one set of options and checks. The caller gets
 * -1 to go on, or an exit code once help or an error has been printed.
 */
#include "CommandLine.h"

#include "engine/scenario/ScenarioScript.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The longest run an option may ask for: about 115 days of game time, far
// beyond any soak, and small enough that a count of frames always fits.
constexpr double kMaxSeconds = 1e7;

// A finite number in [low, high] (or (low, high] when lowOpen); CLI11's own
// range checks let "nan" through, since every comparison with it is false.
CLI::Validator finiteNumber(double low, double high, bool lowOpen) {
    // Built once and copied into the validator, so the help text and the error message show the
    // same bounds.
    const std::string range = (lowOpen ? "(" : "[") + CLI::detail::to_string(low) + ", " + CLI::detail::to_string(high) + "]";
    // Captures by value: CLI11 keeps the validator with its option and runs it during parsing,
    // after this function has returned.
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            double v = 0;
            // from_chars ignores the locale and stops at the first character it cannot use. "5s"
            // yields 5 with end at the "s", so comparing end with the end of the text refuses
            // trailing characters.
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            // "inf" and "nan" parse without an error, hence the separate isfinite test; "1e999" is
            // already caught by ec as out of range.
            if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
                return "\"" + text + "\" is not a finite number";
            // With (0, 1e7], 0 is refused and 1e7 itself passes.
            if (v < low || v > high || (lowOpen && v == low)) return "\"" + text + "\" is not in " + range;
            return {};
        },
        "NUMBER in " + range);
}

// Parses args (args[0] the program) into opt; throws CLI11's errors.
void parse(CLI::App& cli, std::vector<std::string> args, AppOptions& opt) {
    // Kept apart from opt so that a seed nobody gave leaves opt.seed alone. No number could serve
    // as the "not given" mark, since 0 is a seed like any other.
    uint64_t seed = 0;
    bool touch = false, noTouch = false;
    // CLI11 by default rejects a single-value option given twice. Taking the last one lets the
    // command line repeat, and so override, an option from the header.
    auto once = [](CLI::Option* o) { return o->multi_option_policy(CLI::MultiOptionPolicy::TakeLast); };
    cli.add_flag("--headless", opt.headless, "Run the game loop with no window and no sound device");
    once(cli.add_option("--seconds", opt.seconds, "Seconds to run, then exit (headless default 5; a scenario stops there)"))
        ->check(finiteNumber(0, kMaxSeconds, true));
    once(cli.add_option("--frame-dt", opt.frameDt, "Fixed frame time in seconds for headless runs (default 1/60)"))
        ->check(finiteNumber(1e-4, 1.0, false));
    auto* seedOption = once(cli.add_option("--seed", seed, "Seed of the random generator (default: from the clock)"));
    once(cli.add_option("--scenario", opt.scenario, "Play a scenario file headless and check it (see docs/scenarios.md)"))
        ->check(CLI::ExistingFile);
    cli.add_flag("--fail-fast", opt.failFast, "Stop a scenario at its first failed check");
    once(cli.add_option("--stats", opt.statsEvery,
                        "Scenarios: print the resident memory every S s of game time, and frame times and errors at the end"))
        ->check(finiteNumber(0, kMaxSeconds, true));
    once(cli.add_option("--replay", opt.replay, "Replay a recorded play headless and print its state hash"))
        ->check(CLI::ExistingFile);
    once(cli.add_option("--record", opt.record, "Record every frame's time and input of a windowed play to this file"));
    once(cli.add_option("--screenshot", opt.screenshot, "Write the last frame of the window to this PNG file and exit"));
    once(cli.add_option("--frame-log", opt.frameLog,
                        "Window: write each frame's start (wall-clock seconds), work time and scene to this file"));
    once(cli.add_option("--scene", opt.scene, "Start in this scene (a catalogue key) instead of the boot scene"));
    once(cli.add_option("--lang", opt.lang, "Device language: ru, en, de, fr, it, ... (default: from the system)"));
    once(cli.add_option("--data-dir", opt.dataDir, "Folder of the saved game (default: $KITTEN_DATA_DIR, $XDG_DATA_HOME/kitten)"));
    // Not wrapped in once(), so that repeated uses add up instead of the last one replacing the
    // others.
    cli.add_option("--set", opt.settings, "A setting over the settings files, as KEY=VALUE (window.width=800)");
    once(cli.add_option("--assets", opt.assetsDir, "Folder of the game's assets (default: $KITTEN_ASSETS_DIR, the source tree)"));
    cli.add_flag("--touch", touch, "Show the on-screen controls (joystick and paw buttons)");
    cli.add_option("--saved", opt.saved, "Write KEY=VALUE into the saved game before it starts (e.g. level=3)");
    cli.add_flag("--no-touch", noTouch, "Hide the on-screen controls; walk with the keys");
    cli.add_flag("--list-types", opt.listTypes,
                 "Print every component, record and static record with its fields, types and defaults, and exit");
    once(cli.add_option("--picture", opt.picture,
                        "Draw a template (a catalogue key, or SCENE:Object/Path) into a PNG with a clear background, and exit"));
    once(cli.add_option("--size", opt.pictureSize, "With --picture: the picture's side in pixels (default 256)"))
        ->check(CLI::Range(16, 4096));
    once(cli.add_option("--out", opt.pictureOut, "With --picture: the PNG file to write"));
    once(cli.add_option("--yaw", opt.pictureYaw, "With --picture: degrees round to the object's right (default 35)"))
        ->check(finiteNumber(-360, 360, false));
    once(cli.add_option("--pitch", opt.picturePitch, "With --picture: degrees from above (default 22)"))
        ->check(finiteNumber(-89, 89, false));
    cli.add_flag("--markdown", opt.markdown, "With --list-types: print it as the Markdown page docs/components.md");
    // These pointers lead into the strings of args, this function's own copy, so args must not
    // change between here and the end of cli.parse.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    cli.parse(int(argv.size()), argv.data());
    // Asks whether the option was given, not what it holds, so "--seed 0" counts as a chosen seed.
    if (seedOption->count() > 0) opt.seed = seed;
    if (touch) opt.touch = true;
    if (noTouch) opt.touch = false;
}

}  // namespace

int parseCommandLine(int argc, char** argv, AppOptions& opt) {
    // Kept because the second pass needs the user's words again, placed after the header's.
    const std::vector<std::string> given(argv, argv + argc);
    {
        CLI::App cli{"kitten: a casual 3D game about a kitten"};
        try {
            // CLI11 reports --help by throwing as well; cli.exit prints the matching text and
            // returns 0 for it. Parsing the user's words alone first also means that a mistake in
            // them is not blamed on the header.
            parse(cli, given, opt);
        } catch (const CLI::ParseError& e) {
            // --help and --version end well; every fault in the options is exit code 2, as a bad scenario line is.
            return cli.exit(e) == 0 ? 0 : 2;
        }
    }
    if (!opt.scenario.empty()) {
        std::vector<std::string> header;
        try {
            header = engine::ScenarioScript::headerOptions(opt.scenario);
        } catch (const engine::ScenarioError& e) {
            std::fprintf(stderr, "kitten: %s\n", e.what());
            return 2;
        }
        for (const std::string& word : header)
            if (word == "--scenario" || word == "--replay" || word == "--record" || word == "--screenshot" ||
                word == "--frame-log" || word == "--list-types" || word == "--picture") {
                // The 1 is the line number: the header stands on the scenario's first line.
                std::fprintf(stderr, "kitten: %s:1: a scenario's header cannot give %s\n", opt.scenario.c_str(),
                             word.c_str());
                return 2;
            }
        // For a header "--lang en" and the call "kitten --scenario a --lang de", args becomes
        // "kitten --lang en --scenario a --lang de", and the last --lang, de, is kept. given has a
        // first element here, because a scenario can only have come from a word after it.
        if (!header.empty()) {
            std::vector<std::string> args{given.front()};
            args.insert(args.end(), header.begin(), header.end());
            args.insert(args.end(), given.begin() + 1, given.end());
            CLI::App cli{"kitten: a casual 3D game about a kitten"};
            // Copied before the reset below empties opt.scenario; the error message still needs
            // the path if parsing fails.
            const std::string scenario = opt.scenario;
            // Starts from the defaults again, since the user's words are all parsed a second time.
            opt = AppOptions{};
            try {
                // The user's words have already passed on their own, so what fails here comes from
                // the header or from joining the two. Even a --help in the header ends as a fault.
                parse(cli, args, opt);
            } catch (const CLI::ParseError& e) {
                std::fprintf(stderr, "kitten: %s:1: the \"# kitten:\" header: %s\n", scenario.c_str(), e.what());
                return 2;
            }
        }
    }
    // Runs after both passes, and overrides whatever was asked for: these two kinds of run have no
    // window.
    if (!opt.scenario.empty() || !opt.replay.empty()) opt.headless = true;
    if (!opt.picture.empty() && opt.pictureOut.empty()) {
        std::fprintf(stderr, "kitten: --picture needs --out FILE.png\n");
        return 2;
    }
    // Negative because 0 is already the exit code for a finished --help.
    return -1;
}
