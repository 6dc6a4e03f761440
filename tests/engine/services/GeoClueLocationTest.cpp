// The desktop's location service over D-Bus, on a machine where the bus
// cannot be reached: the start fails instead of hanging, and a stop and the
// end never wait for it.

#ifdef KITTEN_HAS_GEOCLUE

#include "engine/services/geoclue/GeoClueLocation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace engine;

namespace {

TEST(GeoClueLocation, AnUnreachableBusFailsTheStart) {
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/kitten-test-system-bus", 1);
    GeoClueLocation location;
    EXPECT_TRUE(location.enabledByUser());
    location.start(5, 5);
    EXPECT_EQ(location.status(), LocationServiceStatus::Initializing);
    // The answer comes from the conversation's own thread; a generous cap
    // only keeps a broken build from hanging the suite.
    for (int i = 0; i < 1000 && location.status() == LocationServiceStatus::Initializing; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(location.status(), LocationServiceStatus::Failed);
    EXPECT_EQ(location.lastData().latitude, 0.0f);
    location.stop();
    EXPECT_EQ(location.status(), LocationServiceStatus::Stopped);
    location.start(5, 5);  // a second start after a stop talks afresh
    location.stop();
}

TEST(GeoClueLocation, AStopRightAfterTheStartEndsTheConversation) {
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/kitten-test-system-bus", 1);
    for (int i = 0; i < 20; ++i) {
        GeoClueLocation location;
        location.start(5, 5);
        location.stop();
        EXPECT_EQ(location.status(), LocationServiceStatus::Stopped);
    }
}

}  // namespace

#endif
