#pragma once
// elemets: writes the older table's exit, finished, failed and skip-intro
// texts into four labels of a level screen, once, before its first frame;
// a label built before a switch keeps its earlier text.

#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"

class elemets : public engine::Component {
public:
    engine::Ref<engine::Text> exit;    // shows language::exit
    engine::Ref<engine::Text> finish;  // shows language::level_finish
    engine::Ref<engine::Text> fail;    // shows language::level_fail
    engine::Ref<engine::Text> intro;   // shows language::skip_intro

    void start() override;
};

template <>
inline void engine::registerType<elemets>() {
    engine::reflect<elemets>("elemets")
        .field("exit", &elemets::exit)
        .field("finish", &elemets::finish)
        .field("fail", &elemets::fail)
        .field("intro", &elemets::intro);
}
