/*
 * Activates analytics and sends one location fix, working through engine services that may each be
 * absent. awake() settles which copy is the run's, and start() applies the saved consent before
 * the location routine looks at the permission. The routine then moves from permission to fix to
 * event, giving up at the first step that fails.
 */
#include "ads/AnalyticsSetup.h"

#include "ads/LocationConsent.h"
#include "engine/core/Engine.h"
#include "engine/data/RecordJson.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/LocationService.h"
#include "engine/services/Permissions.h"

void AnalyticsSetup::awake() {
    if (first && first.get() != this) {
        destroy(gameObject());
        return;
    }
    first = this;
    engine().keepAcrossLoads(*gameObject());
}

void AnalyticsSetup::start() {
    // A copy that awake() has marked for destruction must not activate the service if it still
    // gets started.
    if (first.get() != this) return;
    // The player's saved answer holds before anything asks for the permission.
    LocationConsent::apply(engine());
    auto* analytics = engine().service<engine::AnalyticsService>();
    if (analytics) {
        engine::AnalyticsConfig config;
        // The service's own option wins when it is not empty; otherwise the field is used.
        config.apiKey = analytics->options().apiKey.empty() ? apiKey : analytics->options().apiKey;
        config.logs = enableLogs;
        config.locationTracking = enableLocationTracking;
        analytics->activate(config);
        if (enableLocationTracking) analytics->setLocationTracking(true);
    }
    if (sendPreciseLocationOnce) startRoutine(SendPreciseLocation());
}

engine::Routine AnalyticsSetup::SendPreciseLocation() {
    using engine::Permissions;
    auto* permissions = engine().service<Permissions>();
    if (!permissions) co_return;
    if (!permissions->granted(Permissions::kFineLocation)) {
        permissions->request(Permissions::kFineLocation);
        co_await engine::waitSeconds(kPermissionWaitSeconds);
        if (!permissions->granted(Permissions::kFineLocation)) co_return;
    }

    auto* location = engine().service<engine::LocationService>();
    if (!location || !location->isEnabledByUser()) co_return;
    location->Start(kDesiredAccuracyMetres, kUpdateDistanceMetres);
    int maxWait = kFixWaitBudget;
    // The budget is spent only while initialising: 20 allows twenty waits, and the next check
    // finds 0 and ends the loop. The status is read again below, so a fix that arrives during the
    // last wait still counts.
    while (location->status() == engine::LocationServiceStatus::Initializing && maxWait-- > 0)
        co_await engine::waitSeconds(1);

    if (location->status() == engine::LocationServiceStatus::Running) {
        const engine::LocationInfo fix = location->lastData();
        if (auto* analytics = engine().service<engine::AnalyticsService>()) {
            analytics->setLocation(fix.latitude, fix.longitude);
            const GeoPayload payload{fix.latitude, fix.longitude, fix.horizontalAccuracy, fix.timestamp};
            analytics->reportEvent(kEventName, engine::toJson(payload));
            analytics->sendEventsBuffer();
        }
    }
    // Reached after a timeout or failure too; the early exits all lie before Start().
    location->Stop();
}
