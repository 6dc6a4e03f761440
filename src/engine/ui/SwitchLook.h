#pragma once
// SwitchLook: how an on/off switch of the settings panels shows its state:
// a green track with its knob at the right while on, a grey one with the
// knob at the left while off. Either part may be missing.

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace engine {

inline void showSwitch(UiImage* track, RectTransform* knob, float travel, bool on) {
    if (track) track->color = on ? Color(0.2f, 0.75f, 0.45f, 1) : Color(0.75f, 0.72f, 0.68f, 1);
    if (knob) knob->anchoredPosition.x = on ? travel : -travel;
}

}  // namespace engine
