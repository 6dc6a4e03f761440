#pragma once
// AnalyticsService: the local analytics service, in the shape of a phone
// analytics SDK: activation with a configuration (API key, logging switch,
// location-tracking switch), location tracking, the location attached to
// reports, named events with a JSON body, and sending what is buffered.
//
// Each reported event is kept as one JSON line
//   {"time": 1766620800.25, "name": "geo_set", "body": {...}, "location": {"latitude": 10.5, "longitude": 20.25}}
// ("time" in seconds since 1970-01-01 UTC, "body" the event's JSON as given,
// "location" the one set last, or null) and written to the outbox file in
// the data folder when the buffer is sent. The writing runs on a worker
// thread, so a frame never waits for the disk; what is still being written
// when the service goes is finished first. The file is kept bounded: before
// a line would take it past analytics.maxFileBytes it is moved to
// "<outbox>.1" (replacing the one before) and a new file begun, so the
// outbox never holds more than two files' worth; a single line longer than
// the bound is dropped with a warning.
//
// Null form: with analytics.enabled false (or no outbox file) every call is
// taken and nothing is written.
//
// Settings ("analytics" section):
//   analytics.apiKey        the service's API key (secret: never logged)
//   analytics.enabled       write events at all                        (true)
//   analytics.maxFileBytes  size at which the outbox file is rotated   (262144)

#include "engine/core/Engine.h"
#include "engine/data/AssetWorker.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Settings;

struct AnalyticsConfig {
    std::string apiKey;
    std::optional<bool> logs;              // unset: the service's own default (off)
    std::optional<bool> locationTracking;  // unset: the service's own default (off)
};

struct AnalyticsOptions {
    bool enabled = true;
    std::filesystem::path outbox;          // empty: nothing is written
    size_t maxFileBytes = 256 * 1024;
    std::string apiKey;                    // from the settings; empty when unset

    static constexpr const char* kOutboxName = "analytics.jsonl";
    static constexpr size_t kLeastFileBytes = 256;

    // The "analytics" keys of the settings, the outbox in dataDir.
    static AnalyticsOptions read(const Settings& settings, Log& log, const std::filesystem::path& dataDir);
};

class AnalyticsService : public EngineService {
public:
    // threaded false: the writing runs when finishWrites() asks (tests).
    AnalyticsService(Log& log, AnalyticsOptions options, bool threaded = true);
    ~AnalyticsService() override;

    const AnalyticsOptions& options() const { return options_; }

    // ---- The SDK ---------------------------------------------------------------
    void activate(const AnalyticsConfig& config);
    void setLocationTracking(bool enabled);
    void setLocation(double latitude, double longitude);
    // body must be a JSON text; anything else is refused with a warning.
    void reportEvent(const std::string& name, const std::string& body);
    // Hands the buffered events to the writer.
    void sendEventsBuffer();

    // ---- What it holds ---------------------------------------------------------------
    bool activated() const { return activations_ > 0; }
    int activations() const { return activations_; }
    const AnalyticsConfig& config() const { return config_; }
    bool locationTracking() const { return tracking_; }
    int eventsReported() const { return reported_; }
    // Lines not yet handed to the writer.
    const std::vector<std::string>& buffered() const { return buffer_; }
    // Waits until everything handed to the writer is on disk (tests, the
    // scenario runner's file checks, the end of the run).
    void finishWrites();

    // Seconds since 1970-01-01 UTC; empty: the system clock (tests set their own).
    std::function<double()> clock;

    void completions() override;

    // One line of the outbox (no line feed).
    static std::string line(double time, const std::string& name, const std::string& body,
                            const std::optional<std::pair<double, double>>& location);

private:
    struct Outbox;
    double now() const;

    Log& log_;
    AnalyticsOptions options_;
    AssetWorker worker_;
    AnalyticsConfig config_;
    int activations_ = 0;
    bool tracking_ = false;
    std::optional<std::pair<double, double>> location_;
    int reported_ = 0;
    std::vector<std::string> buffer_;
    std::shared_ptr<Outbox> outbox_;  // shared with the jobs, which may outlive a call
    std::vector<std::shared_ptr<AssetWorker::Job>> writing_;
};

}  // namespace engine
