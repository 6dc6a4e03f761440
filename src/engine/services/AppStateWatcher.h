#pragma once
// AppStateWatcher: the advertising service's ear for the window's focus
// changes. The service puts one on an object of the kept scene when the
// game first listens for application states.

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/services/FullScreenAd.h"

namespace engine {

class AppStateWatcher : public Component {
public:
    AdvertisingLink service;  // where the changes go; set by the service

    void onApplicationPause(bool paused) override;
};

template <>
inline void registerType<AppStateWatcher>() {
    reflect<AppStateWatcher>("AppStateWatcher");
}

}  // namespace engine
