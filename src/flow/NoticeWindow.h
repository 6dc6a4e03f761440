#pragma once
// NoticeWindow: a notice over the menu (the free-mode lock) that a tap
// anywhere on it puts away, so a notice never traps the player.

#include "engine/core/Reflect.h"

class NoticeWindow : public engine::Component {
public:
    // Switches the notice's object off.
    void close();
};

template <>
inline void engine::registerType<NoticeWindow>() {
    engine::reflect<NoticeWindow>("NoticeWindow")
        .method("close", &NoticeWindow::close);
}
