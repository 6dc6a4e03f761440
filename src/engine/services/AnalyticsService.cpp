/*
 * Records analytics events as lines of JSON and appends them to a file of bounded size.
 * reportEvent() checks an event and buffers its line, sendEventsBuffer() hands the buffer to the
 * outbox and posts a job to write it, and completions() logs what went wrong. The outbox is the
 * only state shared with the worker: lines go in and error reports come out under its queue mutex.
 * Events stay in memory until sendEventsBuffer() is called, which the destructor does one last
 * time.
 */
#include "engine/services/AnalyticsService.h"

#include "engine/data/Settings.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <mutex>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

const bool declared = [] {
    Settings::declare({"analytics.enabled", SettingKind::Bool, "write analytics events to the outbox file at all"});
    Settings::declare({"analytics.maxFileBytes", SettingKind::Int,
                       "bytes at which the analytics outbox file is moved aside and a new one begun"});
    return true;
}();

}  // namespace

// The lines handed to the writer and what became of them. Any job drains
// everything handed over so far, in order; jobs run on the worker, or on the
// main thread when it waits for one still queued, never two at once.
struct AnalyticsService::Outbox {
    fs::path file;
    // Counts the newline after each line as well.
    size_t maxBytes = 0;

    std::mutex queueMutex;  // held for moments: the main thread takes it too
    std::vector<std::string> pending;
    int dropped = 0;         // lines longer than the bound, not yet reported
    std::vector<std::string> errors;

    std::mutex writeMutex;   // held while writing
    size_t size = 0;         // bytes in the file, once known
    bool sized = false;

    void hand(std::vector<std::string> lines) {
        std::lock_guard lock(queueMutex);
        for (std::string& l : lines) pending.push_back(std::move(l));
    }

    // Takes writeMutex first and queueMutex inside it; keep that order, as the reverse elsewhere
    // could deadlock. The queue is only locked to swap the lines out and to store the results, so
    // hand() does not wait for the disk.
    void drain() {
        std::lock_guard writing(writeMutex);
        std::vector<std::string> lines;
        {
            std::lock_guard lock(queueMutex);
            lines.swap(pending);
        }
        // An earlier job may already have written the lines this one was posted for.
        if (lines.empty()) return;
        int tooLong = 0;
        std::string error;
        write(lines, tooLong, error);
        std::lock_guard lock(queueMutex);
        dropped += tooLong;
        if (!error.empty()) errors.push_back(std::move(error));
    }

    void write(const std::vector<std::string>& lines, int& tooLong, std::string& error) {
        std::error_code ec;
        if (!sized) {
            if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
            // A file that does not exist yet gives an error here and counts as empty.
            const auto bytes = fs::file_size(file, ec);
            size = ec ? 0 : size_t(bytes);
            sized = true;
        }
        std::ofstream out(file, std::ios::binary | std::ios::app);
        for (const std::string& text : lines) {
            const size_t bytes = text.size() + 1;
            // Such a line would not fit even in a new file, so it is skipped and counted.
            if (bytes > maxBytes) {
                ++tooLong;
                continue;
            }
            // With a bound of 1000 and 900 bytes in the file, a line of 100 bytes still fits and
            // one of 101 starts a new file. An empty file is never moved aside.
            if (size > 0 && size + bytes > maxBytes) {
                // Closed before the rename, since Windows may refuse to move an open file.
                out.close();
                fs::path older = file;
                older += ".1";
                // The rename replaces an older file of that name, so one previous file is kept at
                // most.
                fs::rename(file, older, ec);
                if (ec) {
                    error = "cannot move " + file.string() + " aside: " + ec.message();
                    sized = false;
                    return;
                }
                size = 0;
                out.open(file, std::ios::binary | std::ios::trunc);
            }
            out << text << '\n';
            size += bytes;
        }
        out.flush();
        // One test after the flush covers a failed open as well as failed writes, since the stream
        // keeps its error state.
        if (!out) {
            error = "cannot write " + file.string();
            sized = false;  // measured afresh next time
        }
    }
};

// Too small a bound, zero and negative ones included, is raised to kLeastFileBytes with a warning.
// With an empty dataDir the outbox path is left as it was, and reportEvent() buffers nothing while
// that path is empty.
AnalyticsOptions AnalyticsOptions::read(const Settings& settings, Log& log, const fs::path& dataDir) {
    AnalyticsOptions o;
    o.enabled = settings.getBool("analytics.enabled", o.enabled);
    const int bytes = settings.getInt("analytics.maxFileBytes", int(o.maxFileBytes));
    if (bytes < int(kLeastFileBytes)) {
        log.warning("Setting analytics.maxFileBytes = {} is below {}; using {}", bytes, kLeastFileBytes, kLeastFileBytes);
        o.maxFileBytes = kLeastFileBytes;
    } else {
        o.maxFileBytes = size_t(bytes);
    }
    o.apiKey = settings.getString("analytics.apiKey", "");
    if (!dataDir.empty()) o.outbox = dataDir / kOutboxName;
    return o;
}

AnalyticsService::AnalyticsService(Log& log, AnalyticsOptions options, bool threaded)
    : log_(log), options_(std::move(options)), worker_(threaded), outbox_(std::make_shared<Outbox>()) {
    outbox_->file = options_.outbox;
    outbox_->maxBytes = options_.maxFileBytes;
}

// The buffer must be handed over before the wait, or its last events would not be written. Waiting
// also logs, so the log has to outlive the service.
AnalyticsService::~AnalyticsService() {
    sendEventsBuffer();
    finishWrites();
}

// Seconds since the system clock's epoch, with fractions, unless a clock function has been set.
double AnalyticsService::now() const {
    if (clock) return clock();
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void AnalyticsService::activate(const AnalyticsConfig& config) {
    config_ = config;
    ++activations_;
    // A configuration that does not mention location tracking leaves the current choice as it is.
    if (config.locationTracking) tracking_ = *config.locationTracking;
    // The key is a secret: only whether there is one is told.
    if (config_.logs.value_or(false))
        log_.info("[Analytics] Activated{}", config.apiKey.empty() ? " without an API key" : "");
}

void AnalyticsService::setLocationTracking(bool enabled) { tracking_ = enabled; }

void AnalyticsService::setLocation(double latitude, double longitude) { location_ = {latitude, longitude}; }

// Builds one event as a single line, with its keys in the order they are set here. The body must
// be valid JSON, because parse() throws otherwise; reportEvent() checks that first.
std::string AnalyticsService::line(double time, const std::string& name, const std::string& body,
                                   const std::optional<std::pair<double, double>>& location) {
    nlohmann::ordered_json j;
    j["time"] = time;
    j["name"] = name;
    j["body"] = nlohmann::ordered_json::parse(body);
    if (location) j["location"] = {{"latitude", location->first}, {"longitude", location->second}};
    else j["location"] = nullptr;
    // An indent of -1 puts everything on one line, and line breaks inside strings are escaped, so
    // one line is one event. Invalid UTF-8, in the name for instance, is replaced instead of
    // throwing.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AnalyticsService::reportEvent(const std::string& name, const std::string& body) {
    if (!nlohmann::ordered_json::accept(body)) {
        log_.warning("[Analytics] Event \"{}\" is not reported: its body is not JSON", name);
        return;
    }
    // Counts each event with a valid body, even when writing is switched off.
    ++reported_;
    if (config_.logs.value_or(false)) log_.info("[Analytics] Event \"{}\"", name);
    if (!options_.enabled || options_.outbox.empty()) return;
    buffer_.push_back(line(now(), name, body, location_));
}

void AnalyticsService::sendEventsBuffer() {
    if (buffer_.empty()) return;
    outbox_->hand(std::move(buffer_));
    // A vector that has been moved from has no promised content, so it is emptied before it is
    // used again.
    buffer_.clear();
    // The job shares ownership of the outbox and does not touch the service itself.
    std::shared_ptr<Outbox> outbox = outbox_;
    writing_.push_back(worker_.post([outbox] { outbox->drain(); }, 0));
}

// Waits for each posted job, then reports at once what they left behind.
void AnalyticsService::finishWrites() {
    for (auto& job : writing_) worker_.finish(job);
    completions();
}

// Forgets the finished jobs and takes the reports out under the lock, but logs after releasing it,
// so the worker is not held up by logging.
void AnalyticsService::completions() {
    std::erase_if(writing_, [this](auto& job) { return worker_.done(job); });
    int dropped = 0;
    std::vector<std::string> errors;
    {
        std::lock_guard lock(outbox_->queueMutex);
        std::swap(dropped, outbox_->dropped);
        errors.swap(outbox_->errors);
    }
    if (dropped)
        log_.warning("[Analytics] {} event(s) longer than analytics.maxFileBytes ({}) were not written", dropped,
                     options_.maxFileBytes);
    for (const std::string& e : errors) log_.warning("[Analytics] {}", e);
}

}  // namespace engine
