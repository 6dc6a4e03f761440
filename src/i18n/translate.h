#pragma once
// translate: fills the text label on its own object with the text of one
// txxt member, once, before the label's first frame. The label keeps that
// language for as long as it lives; a Value that is no member leaves the
// label's scene text.

#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"
#include "i18n/txxt.h"

class translate : public engine::Component {
public:
    txxt Value = txxt::graphic;          // the text the label shows
    engine::Ref<engine::Text> textGUI;   // the label on this object; looked up before the first frame

    void start() override;
};

template <>
inline void engine::registerType<translate>() {
    engine::reflect<translate>("translate")
        .field("Value", &translate::Value)
        .field("textGUI", &translate::textGUI);
}
