#pragma once
// Out5: the script of city level 14, catch ten of the yard's 68 rats; the counter
// shows the rats caught and the exit appears once 58 or fewer are free (see RatHunt).

#include "levels/RatHunt.h"

class Out5 : public RatHunt {
public:
    static constexpr int kRats = 68;        // rats in the yard
    static constexpr int kLeftAtExit = 58;  // free rats when the exit shows

protected:
    const std::string& startHint() const override;
    bool huntDone(int free) const override;
    void writeCounter(int free) override;
};

template <>
inline void engine::registerType<Out5>() {
    engine::reflect<Out5>("Out5")
        .field("finish", &Out5::finish)
        .field("text", &Out5::text)
        .field("message", &Out5::message);
}
