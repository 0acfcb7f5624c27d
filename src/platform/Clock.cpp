#include "platform/Clock.h"

#include <cmath>

void Clock::Advance(Micros realDelta) {
    if (realDelta < 0) realDelta = 0;
    realDelta_ = realDelta;
    real_ += realDelta;
    if (timeScale_ == 1.0) {
        gameDelta_ = realDelta;
    } else {
        // Keep the fraction of a microsecond for the next frame so scaled time does not drift.
        double scaled = static_cast<double>(realDelta) * timeScale_ + gameRemainder_;
        double whole = std::floor(scaled);
        gameRemainder_ = scaled - whole;
        gameDelta_ = static_cast<Micros>(whole);
    }
    game_ += gameDelta_;
    ++frames_;
}
