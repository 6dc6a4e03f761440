#pragma once
// Log: the engine's message log with info, warning and error levels.
//
// Messages go to every attached sink. The default sink writes to stderr;
// tests attach a CaptureSink and assert exact texts.

#include <fmt/format.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view logLevelName(LogLevel level);

// Receives every message written to a Log it is attached to.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(LogLevel level, std::string_view message) = 0;
};

// Writes "info: text", "warning: text" or "error: text" lines to stderr.
class StderrSink : public LogSink {
public:
    explicit StderrSink(LogLevel minimum = LogLevel::Info) : minimum_(minimum) {}
    void write(LogLevel level, std::string_view message) override;

private:
    LogLevel minimum_;
};

// Keeps every message, for tests and for the scenario runner's expect-log.
class CaptureSink : public LogSink {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };
    void write(LogLevel level, std::string_view message) override;
    const std::vector<Entry>& entries() const { return entries_; }
    bool contains(LogLevel level, std::string_view message) const;
    size_t count(LogLevel level) const;
    void clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
};

class Log {
public:
    Log();

    void addSink(std::shared_ptr<LogSink> sink);
    void removeSink(const std::shared_ptr<LogSink>& sink);
    void clearSinks();

    void write(LogLevel level, std::string_view message);
    void info(std::string_view message) { write(LogLevel::Info, message); }
    void warning(std::string_view message) { write(LogLevel::Warning, message); }
    void error(std::string_view message) { write(LogLevel::Error, message); }

    template <class... Args>
    void info(fmt::format_string<Args...> f, Args&&... args) { info(fmt::format(f, std::forward<Args>(args)...)); }
    template <class... Args>
    void warning(fmt::format_string<Args...> f, Args&&... args) { warning(fmt::format(f, std::forward<Args>(args)...)); }
    template <class... Args>
    void error(fmt::format_string<Args...> f, Args&&... args) { error(fmt::format(f, std::forward<Args>(args)...)); }

private:
    std::vector<std::shared_ptr<LogSink>> sinks_;
};

}  // namespace engine
