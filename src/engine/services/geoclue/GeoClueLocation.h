#pragma once
// GeoClueLocation: the desktop's own location service, GeoClue 2 over the
// system D-Bus, as a LocationSource. The conversation with GeoClue runs on
// a thread of its own with its own GLib main loop, so no frame ever waits
// for D-Bus: the main thread only reads the status and the last fix that
// the thread leaves behind. GeoClue answers an application by its desktop
// id (kDesktopId, the name of the game's .desktop file); a machine that
// does not let the game have the location answers with an error, and the
// status turns to failed.

#include "engine/services/LocationService.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {

class GeoClueLocation : public LocationSource {
public:
    static constexpr const char* kDesktopId = "kitten";

    // Whether GeoClue can be asked at all: a system D-Bus to reach and the
    // GeoClue service installed on it. Looks only at files, so it costs
    // nothing on a machine without either.
    static bool running();

    GeoClueLocation();
    ~GeoClueLocation() override;

    bool enabledByUser() const override { return true; }
    void start(float desiredAccuracy, float updateDistance) override;
    void stop() override;
    LocationServiceStatus status() const override { return status_.load(); }
    LocationInfo lastData() const override;
    const char* name() const override { return "geoclue"; }

    struct Conversation;  // the thread's GLib side

private:
    void finishThread();

    std::atomic<LocationServiceStatus> status_{LocationServiceStatus::Stopped};
    mutable std::mutex mutex_;
    LocationInfo fix_;  // under mutex_
    std::unique_ptr<Conversation> conversation_;
    std::thread thread_;

    friend struct Conversation;
};

}  // namespace engine
