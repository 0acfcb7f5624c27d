// A light sensor whose reading the test (or the headless driver) sets; counts the reads so
// that a test can tell whether the game looked at it.
#pragma once

#include "platform/ILightSensor.h"

class FakeLightSensor : public ILightSensor {
  public:
    float lux = kNoReading;  // the reading getLux gives; kNoReading for none
    int reads = 0;           // calls of getLux so far

    float getLux() override {
        ++reads;
        return lux;
    }
    // A sensor while it has a reading (the driver's --lux and lux), else none.
    Source source() const override { return lux == kNoReading ? Source::None : Source::Sensor; }
};
