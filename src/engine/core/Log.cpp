/*
 * Passes each message to the attached sinks in the order they were added. A new Log starts with a
 * stderr sink; once all sinks are removed, messages are dropped.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

std::string_view logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}

void StderrSink::write(LogLevel level, std::string_view message) {
    // Relies on LogLevel being declared in rising severity: a minimum of Warning drops Info and
    // keeps Error.
    if (level < minimum_) return;
    std::string line = fmt::format("{}: {}\n", logLevelName(level), message);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void CaptureSink::write(LogLevel level, std::string_view message) {
    entries_.push_back({level, std::string(message)});
}

bool CaptureSink::contains(LogLevel level, std::string_view message) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.level == level && e.message == message; });
}

size_t CaptureSink::count(LogLevel level) const {
    return std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.level == level; });
}

Log::Log() { sinks_.push_back(std::make_shared<StderrSink>()); }

void Log::addSink(std::shared_ptr<LogSink> sink) { sinks_.push_back(std::move(sink)); }

void Log::removeSink(const std::shared_ptr<LogSink>& sink) {
    // std::remove moves the kept sinks forward and erase cuts off the rest, so a sink added twice
    // loses both entries and an unknown one changes nothing.
    sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), sink), sinks_.end());
}

void Log::clearSinks() { sinks_.clear(); }

void Log::write(LogLevel level, std::string_view message) {
    for (auto& sink : sinks_) sink->write(level, message);
}

}  // namespace engine
