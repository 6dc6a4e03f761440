#pragma once
// LocationService: the device's location service in the phone platform's
// shape: whether the user has location services switched on, a start with a
// desired accuracy and an update distance, a status (stopped, initialising,
// running, failed), the last fix and a stop.
//
// Where the fixes come from is a LocationSource:
//   - OffLocation: "location services off" (no D-Bus, no GeoClue, a
//     headless run): never enabled, always stopped;
//   - FakeLocation: set from the settings or a test: switched off, or
//     initialising for a number of seconds, then running with a fix or failed;
//   - GeoClueLocation (engine/services/geoclue, built when libgeoclue is
//     there): the desktop's own location service over D-Bus.
//
// Settings ("location" section):
//   location.service       "auto" (GeoClue in a window when it runs, else off),
//                          "off" or "fake"                                   ("auto")
//   location.fake.state    what a started fake reaches: "running", "failed",
//                          or "stopped" (the user has location services off) ("running")
//   location.fake.initialisingSeconds  real seconds a started fake reports
//                          initialising first; negative: for ever          (0)
//   location.fake.latitude, .longitude (degrees), .accuracy (metres),
//   .timestamp (seconds since 1970-01-01 UTC): the fake's fix               (0)

#include "engine/core/Engine.h"

#include <memory>
#include <string>

namespace engine {

class Settings;

enum class LocationServiceStatus { Stopped, Initializing, Running, Failed };

// One fix, as the device reports it.
struct LocationInfo {
    float latitude = 0;            // degrees
    float longitude = 0;           // degrees
    float horizontalAccuracy = 0;  // metres
    double timestamp = 0;          // seconds since 1970-01-01 UTC
};

// Where a LocationService gets its answers. Everything runs on the main
// thread; a source that waits for the system does so on a thread of its own.
class LocationSource {
public:
    virtual ~LocationSource() = default;
    virtual bool enabledByUser() const = 0;
    virtual void start(float desiredAccuracy, float updateDistance) = 0;
    virtual void stop() = 0;
    virtual LocationServiceStatus status() const = 0;
    virtual LocationInfo lastData() const = 0;
    // Called at the start of every frame with its real (unscaled) seconds.
    virtual void advance(double realSeconds) {}
    virtual const char* name() const = 0;
};

// "Location services off".
class OffLocation : public LocationSource {
public:
    bool enabledByUser() const override { return false; }
    void start(float, float) override {}
    void stop() override {}
    LocationServiceStatus status() const override { return LocationServiceStatus::Stopped; }
    LocationInfo lastData() const override { return {}; }
    const char* name() const override { return "off"; }
};

struct FakeLocationOptions {
    LocationServiceStatus reaches = LocationServiceStatus::Running;  // Stopped: switched off by the user
    double initialisingSeconds = 0;  // negative: initialises for ever
    LocationInfo fix;

    // The "location.fake" keys of the settings.
    static FakeLocationOptions read(const Settings& settings, Log& log);
};

class FakeLocation : public LocationSource {
public:
    explicit FakeLocation(FakeLocationOptions options) : options_(options) {}
    bool enabledByUser() const override { return options_.reaches != LocationServiceStatus::Stopped; }
    void start(float desiredAccuracy, float updateDistance) override;
    void stop() override { status_ = LocationServiceStatus::Stopped; }
    LocationServiceStatus status() const override { return status_; }
    LocationInfo lastData() const override;
    void advance(double realSeconds) override;
    const char* name() const override { return "fake"; }

    int starts() const { return starts_; }
    float desiredAccuracy() const { return accuracy_; }
    float updateDistance() const { return distance_; }

private:
    FakeLocationOptions options_;
    LocationServiceStatus status_ = LocationServiceStatus::Stopped;
    double left_ = 0;  // real seconds still to initialise
    int starts_ = 0;
    float accuracy_ = 0, distance_ = 0;
};

class LocationService : public EngineService {
public:
    LocationService(Engine& engine, std::unique_ptr<LocationSource> source);
    ~LocationService() override;

    // The source the settings name: see the header comment. headless: no
    // real location service is used.
    static std::unique_ptr<LocationSource> sourceFor(const Settings& settings, Log& log, bool headless);

    bool isEnabledByUser() const { return source_->enabledByUser(); }
    void Start(float desiredAccuracyInMeters, float updateDistanceInMeters);
    void Stop();
    LocationServiceStatus status() const { return source_->status(); }
    LocationInfo lastData() const { return source_->lastData(); }

    LocationSource& source() { return *source_; }

    void frameStart() override;

private:
    Engine& engine_;
    std::unique_ptr<LocationSource> source_;
};

}  // namespace engine
