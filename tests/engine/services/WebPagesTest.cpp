// Web pages: only http and https addresses open, through xdg-open with the
// address as one argument and no shell.

#include "engine/core/Log.h"
#include "engine/services/WebPages.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// Covers the two halves of opening a web page: deciding whether an address may be opened, and
// handing it to xdg-open. The first two tests start no program, since they call the check directly
// or replace the opener. The last two call openWithXdgOpen itself and steer it through PATH, which
// belongs to the whole process and is therefore put back afterwards.
TEST(WebPages, WhichAddressesAreWebAddresses) {
    // The scheme is matched without regard to case and must stand at the very start, followed by a
    // host. Spaces, line breaks and double quotes are refused anywhere, but shell characters such
    // as ; and $ are accepted.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/Privacy?lang=en#top", true},
        {"https://example.org/a;b&c=$(id)", true},  // harmless: never reaches a shell
        {"", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/x", false},
        {"example.org", false},
        {"-https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nrm", false},
        {"https://example.org/\"quoted\"", false},
    };
    for (const auto& [address, ok] : cases) EXPECT_EQ(engine::WebPages::isWebAddress(address), ok) << address;
}

TEST(WebPages, RefusedAddressesAreLoggedAndNeverReachTheOpener) {
    engine::Log log;
    auto capture = std::make_shared<engine::CaptureSink>();
    // With the other sinks gone, the warnings go only to the capture, where they are counted
    // below.
    log.clearSinks();
    log.addSink(capture);
    engine::WebPages pages(log);
    // From here an accepted address is added to recorded() and open answers true without starting
    // anything.
    pages.recordOnly();
    EXPECT_FALSE(pages.open("file:///etc/passwd"));
    EXPECT_TRUE(capture->contains(engine::LogLevel::Warning,
                                  "Web page not opened: \"file:///etc/passwd\" is not an http or https address"));
    EXPECT_TRUE(pages.open("https://example.org/privacy"));
    EXPECT_EQ(pages.recorded(), std::vector<std::string>{"https://example.org/privacy"});

    // An opener that reports failure makes open fail too and logs a warning. That is the second
    // one; the first came from the file address, and the successful open added none.
    pages.setOpener([](const std::string&) { return false; });
    EXPECT_FALSE(pages.open("https://example.org/privacy"));
    EXPECT_EQ(capture->count(engine::LogLevel::Warning), 2u);
}

TEST(WebPages, XdgOpenGetsTheAddressAsOneArgument) {
    // A stand-in xdg-open that writes down its arguments.
    const auto dir = std::filesystem::temp_directory_path() / ("kitten-xdg-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto out = dir / "args";
    {
        std::ofstream script(dir / "xdg-open");
        // The script writes the argument count and the first argument under a temporary name and
        // then renames the file. The wait below looks only for the file's existence, so it must
        // never appear half written.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > " << out.string() << ".tmp && mv " << out.string()
               << ".tmp " << out.string() << "\n";
    }
    std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

    // The space, the semicolon and the $() would each change the command if a shell read it. The
    // address goes directly to openWithXdgOpen because isWebAddress would refuse the space.
    const std::string address = "https://example.org/p?a=1;touch " + (dir / "pwned").string() + "&b=$(id)";
    EXPECT_TRUE(engine::WebPages::openWithXdgOpen(address));
    // The launcher runs on its own; wait for it to have written.
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    setenv("PATH", oldPath.c_str(), 1);

    std::ifstream in(out);
    std::string count, first;
    std::getline(in, count);
    std::getline(in, first);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(first, address);
    // Had a shell split the address at the semicolon, touch would have created this file.
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
    std::filesystem::remove_all(dir);
}

TEST(WebPages, NoXdgOpenOnThePathIsAFailureNotACrash) {
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // PATH is replaced, not extended, so an installed xdg-open cannot be found either.
    setenv("PATH", "/nonexistent-kitten-dir", 1);
    EXPECT_FALSE(engine::WebPages::openWithXdgOpen("https://example.org"));
    setenv("PATH", oldPath.c_str(), 1);
}

}  // namespace
