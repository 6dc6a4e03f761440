#pragma once
// AutoScrollToTop: puts the scroll list on its object back at its top
// whenever it is shown.

#include "engine/core/Reflect.h"
#include "engine/ui/ScrollRect.h"

class AutoScrollToTop : public engine::Component {
public:
    engine::Ref<engine::ScrollRect> scrollRect;  // the scroll view on this object, looked up at every enable

    void onEnable() override;
    void start() override;

private:
    void scrollToTop();
};

template <>
inline void engine::registerType<AutoScrollToTop>() {
    engine::reflect<AutoScrollToTop>("AutoScrollToTop")
        .field("scrollRect", &AutoScrollToTop::scrollRect);
}
