#pragma once
// AnalyticsSetup: switches the analytics service on for the run and, with
// the player's consent, sends the device's precise location to it once.
// At creation its object is kept across scene loads. Before its first
// frame it activates the service with apiKey, enableLogs and
// enableLocationTracking, turns location tracking on when asked, and runs
// the precise-location routine when sendPreciseLocationOnce is set:
//
//   1. Without the fine-location permission: ask for it and wait 1 s of
//      game time, not for the answer. Still without it: end (the location
//      is never read or sent without the player's yes).
//   2. Location services switched off: end; nothing is started or sent.
//   3. Start the location service (5 m accuracy, 5 m update distance) and
//      check it once a second while it initialises, at most 20 times.
//   4. Running: set the service's location to the fix, report "geo_set"
//      with the fix's GeoPayload and send the buffer at once.
//   5. Stop the location service, whatever became of it.
//
// Nothing else in the game reports analytics events. The first copy is the
// one of the run: the boot scene opens again after a level, and a later copy
// removes itself at creation and does nothing else, so the service is
// activated and the location sent once per run.

#include "engine/core/Reflect.h"
#include "engine/core/Routine.h"
#include "engine/core/Statics.h"

#include <string>

class AnalyticsSetup : public engine::Component {
public:
    // The body of the "geo_set" event.
    struct GeoPayload {
        double latitude = 0;   // degrees
        double longitude = 0;  // degrees
        double accuracy = 0;   // horizontal accuracy, metres
        double timestamp = 0;  // seconds since 1970-01-01 UTC
    };

    // The service's API key; the setting analytics.apiKey, when set, takes its place.
    std::string apiKey = "PASTE YOUR ANALYTICS API KEY HERE";
    bool enableLogs = true;               // the service's logging switch
    bool enableLocationTracking = true;   // the service's location-tracking switch; also switched on after activation
    bool sendPreciseLocationOnce = true;  // run the precise-location routine at start-up

    static constexpr double kPermissionWaitSeconds = 1;  // game time
    static constexpr int kFixWaitBudget = 20;            // checks, one a second of game time
    static constexpr float kDesiredAccuracyMetres = 5;
    static constexpr float kUpdateDistanceMetres = 5;
    static constexpr const char* kEventName = "geo_set";

    void awake() override;
    void start() override;

    engine::Routine SendPreciseLocation();

    static inline engine::Ref<AnalyticsSetup> first;  // the run's copy
};

template <>
inline void engine::registerType<AnalyticsSetup::GeoPayload>() {
    engine::reflectRecord<AnalyticsSetup::GeoPayload>("GeoPayload")
        .field("latitude", &AnalyticsSetup::GeoPayload::latitude)
        .field("longitude", &AnalyticsSetup::GeoPayload::longitude)
        .field("accuracy", &AnalyticsSetup::GeoPayload::accuracy)
        .field("timestamp", &AnalyticsSetup::GeoPayload::timestamp);
}

template <>
inline void engine::registerType<AnalyticsSetup>() {
    engine::reflect<AnalyticsSetup>("AnalyticsSetup")
        .field("apiKey", &AnalyticsSetup::apiKey)
        .field("enableLogs", &AnalyticsSetup::enableLogs)
        .field("enableLocationTracking", &AnalyticsSetup::enableLocationTracking)
        .field("sendPreciseLocationOnce", &AnalyticsSetup::sendPreciseLocationOnce);
    engine::Statics::add("AnalyticsSetup", [] { AnalyticsSetup::first = nullptr; });
}
