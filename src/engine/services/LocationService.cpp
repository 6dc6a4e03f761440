/*
 * Answers location queries through one exchangeable source, picked from the settings by
 * sourceFor(). The service forwards start, stop and the per-frame tick to it and stops it on
 * destruction. The fake source is a small state machine: start() sets its countdown, advance()
 * runs it down each frame, and the fix is handed out only while the status is Running.
 */
#include "engine/services/LocationService.h"

#include "engine/data/Settings.h"

#ifdef KITTEN_HAS_GEOCLUE
#include "engine/services/geoclue/GeoClueLocation.h"
#endif

#include <cmath>

namespace engine {

namespace {

// Declared by a static initialiser, so no other code has to call anything to make these keys
// known.
const bool declared = [] {
    Settings::declare({"location.service", SettingKind::Text,
                       "where the location comes from: \"auto\" (the desktop's location service in a window), \"off\" "
                       "or \"fake\""});
    Settings::declare({"location.fake.state", SettingKind::Text,
                       "what the fake location service reaches once started: \"running\", \"failed\" or \"stopped\" "
                       "(location services switched off)"});
    Settings::declare({"location.fake.initialisingSeconds", SettingKind::Float,
                       "real seconds the fake location service initialises before that; negative: for ever"});
    Settings::declare({"location.fake.latitude", SettingKind::Float, "latitude of the fake fix, degrees"});
    Settings::declare({"location.fake.longitude", SettingKind::Float, "longitude of the fake fix, degrees"});
    Settings::declare({"location.fake.accuracy", SettingKind::Float, "horizontal accuracy of the fake fix, metres"});
    Settings::declare({"location.fake.timestamp", SettingKind::Float,
                       "time of the fake fix, seconds since 1970-01-01 UTC"});
    return true;
}();

// A value that is missing or not a number gives def, without a warning.
double number(const Settings& settings, const char* key, double def) {
    const Json v = settings.get(key);
    return v.is_number() ? v.get<double>() : def;
}

}  // namespace

FakeLocationOptions FakeLocationOptions::read(const Settings& settings, Log& log) {
    FakeLocationOptions o;
    const std::string state = settings.getString("location.fake.state", "running");
    if (state == "failed") o.reaches = LocationServiceStatus::Failed;
    else if (state == "stopped") o.reaches = LocationServiceStatus::Stopped;
    else if (state != "running")
        log.warning("Setting location.fake.state = \"{}\" is none of running, failed, stopped; using running", state);
    o.initialisingSeconds = number(settings, "location.fake.initialisingSeconds", 0);
    o.fix.latitude = float(number(settings, "location.fake.latitude", 0));
    o.fix.longitude = float(number(settings, "location.fake.longitude", 0));
    o.fix.horizontalAccuracy = float(number(settings, "location.fake.accuracy", 0));
    o.fix.timestamp = number(settings, "location.fake.timestamp", 0);
    return o;
}

void FakeLocation::start(float desiredAccuracy, float updateDistance) {
    ++starts_;
    accuracy_ = desiredAccuracy;
    distance_ = updateDistance;
    // The call is already counted and its arguments kept, so a test can see the attempt; the
    // status is left as it was.
    if (!enabledByUser()) return;
    left_ = options_.initialisingSeconds;
    // Zero seconds reaches the final state inside this call. A negative value enters Initializing
    // and stays there, because advance() returns early for it.
    status_ = left_ != 0 ? LocationServiceStatus::Initializing : options_.reaches;
}

void FakeLocation::advance(double realSeconds) {
    // A countdown that overshoots is not mistaken for the endless case, since the status changes
    // in the same call: 0.05 s with frames of 0.02 s leaves 0.03, 0.01, then -0.01, and the third
    // frame ends it.
    if (status_ != LocationServiceStatus::Initializing || left_ < 0) return;
    left_ -= realSeconds;
    // A hair's allowance, so that sixty frames of 1/60 s count as the second they are.
    if (left_ <= 1e-9) status_ = options_.reaches;
}

LocationInfo FakeLocation::lastData() const {
    return status_ == LocationServiceStatus::Running ? options_.fix : LocationInfo{};
}

// A null source is replaced by OffLocation, so the other methods can use source_ without a check.
LocationService::LocationService(Engine& engine, std::unique_ptr<LocationSource> source)
    : engine_(engine), source_(source ? std::move(source) : std::make_unique<OffLocation>()) {}

LocationService::~LocationService() { source_->stop(); }

std::unique_ptr<LocationSource> LocationService::sourceFor(const Settings& settings, Log& log, bool headless) {
    const std::string kind = settings.getString("location.service", "auto");
    if (kind == "fake") return std::make_unique<FakeLocation>(FakeLocationOptions::read(settings, log));
    // An unknown word only warns here; it matches no later case and ends at OffLocation.
    if (kind != "off" && kind != "auto")
        log.warning("Setting location.service = \"{}\" is none of auto, off, fake; location services are off", kind);
#ifdef KITTEN_HAS_GEOCLUE
    if (kind == "auto" && !headless && GeoClueLocation::running()) return std::make_unique<GeoClueLocation>();
#endif
    return std::make_unique<OffLocation>();
}

void LocationService::Start(float desiredAccuracyInMeters, float updateDistanceInMeters) {
    source_->start(desiredAccuracyInMeters, updateDistanceInMeters);
}

void LocationService::Stop() { source_->stop(); }

// Unscaled time keeps the countdown in real seconds whatever the game's time scale is.
void LocationService::frameStart() { source_->advance(engine_.time().unscaledDeltaTime); }

}  // namespace engine
