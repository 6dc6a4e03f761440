#pragma once
// WebPages: opens a web page in the device's browser. Only http and https
// addresses are opened; anything else (file:, javascript:, an address with
// blanks or control characters) is refused with a warning. The page is
// opened by running xdg-open with the address as its one argument, never
// through a shell. Headless runs and tests swap the opener for a recorder.

#include "engine/core/Engine.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class WebPages : public EngineService {
public:
    // Opens a checked address; false when it could not be started.
    using Opener = std::function<bool(const std::string& address)>;

    explicit WebPages(Log& log);

    // True when the page was handed to the opener.
    bool open(std::string_view address);

    // An absolute http or https address with a host and no blank, quote or
    // control character.
    static bool isWebAddress(std::string_view address);

    void setOpener(Opener opener) { opener_ = std::move(opener); }
    // Records instead of opening (headless runs, tests).
    void recordOnly();
    const std::vector<std::string>& recorded() const { return recorded_; }

    // Starts xdg-open address without waiting for it and without a shell.
    static bool openWithXdgOpen(const std::string& address);

private:
    Log* log_;
    Opener opener_;
    std::vector<std::string> recorded_;
};

}  // namespace engine
