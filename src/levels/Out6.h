#pragma once
// Out6: the script of city level 15, catch every rat; the counter shows the rats
// left and the exit appears when none is (see RatHunt).

#include "levels/RatHunt.h"

class Out6 : public RatHunt {
protected:
    const std::string& startHint() const override;
    bool huntDone(int free) const override;
    void writeCounter(int free) override;
};

template <>
inline void engine::registerType<Out6>() {
    engine::reflect<Out6>("Out6")
        .field("finish", &Out6::finish)
        .field("text", &Out6::text)
        .field("message", &Out6::message);
}
