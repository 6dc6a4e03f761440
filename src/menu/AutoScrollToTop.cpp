/*
 * Sets a list's scroll position to 1, its top, at enable and again at start.
 */
#include "menu/AutoScrollToTop.h"

void AutoScrollToTop::onEnable() {
    scrollRect = getComponent<engine::ScrollRect>();
    scrollToTop();
}

void AutoScrollToTop::start() { scrollToTop(); }

void AutoScrollToTop::scrollToTop() {
    if (scrollRect) scrollRect->setVerticalNormalizedPosition(1);
}
