#pragma once
// set_lang: fills the older language table when it is created, English
// unless the device is set to Russian, and offers one listener per language
// for buttons that switch the table by hand. It never touches lang_static.

#include "engine/core/Reflect.h"

class set_lang : public engine::Component {
public:
    void awake() override;

    void rus();
    void eng();
    void spanish();
    void french();
    void port();
};

template <>
inline void engine::registerType<set_lang>() {
    engine::reflect<set_lang>("set_lang")
        .method("rus", &set_lang::rus)
        .method("eng", &set_lang::eng)
        .method("spanish", &set_lang::spanish)
        .method("french", &set_lang::french)
        .method("port", &set_lang::port);
}
