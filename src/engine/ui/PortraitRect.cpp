/*
 * Swaps a rectangle's five layout values for this component's own on turning upright, and puts the
 * saved ones back on turning sideways.
 */
#include "engine/ui/PortraitRect.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void PortraitRect::apply(RectTransform& rect, bool upright) {
    // Acting only on a change protects own_: a repeated upright call would save the portrait
    // values over it.
    if (upright == upright_ || !isActiveAndEnabled()) return;
    if (upright) {
        own_ = {rect.anchorMin, rect.anchorMax, rect.pivot, rect.anchoredPosition, rect.sizeDelta};
        rect.anchorMin = anchorMin;
        rect.anchorMax = anchorMax;
        rect.pivot = pivot;
        rect.anchoredPosition = anchoredPosition;
        rect.sizeDelta = sizeDelta;
    } else {
        rect.anchorMin = own_.anchorMin;
        rect.anchorMax = own_.anchorMax;
        rect.pivot = own_.pivot;
        rect.anchoredPosition = own_.anchoredPosition;
        rect.sizeDelta = own_.sizeDelta;
    }
    upright_ = upright;
}

}  // namespace engine
