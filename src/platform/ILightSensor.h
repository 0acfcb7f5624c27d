// The ambient light sensor: the latest reading in lux, for the automatic day/night colours.
#pragma once

class ILightSensor {
  public:
    static constexpr float kNoReading = -1000.0f;  // what getLux gives while there is no reading

    virtual ~ILightSensor() = default;
    // The latest ambient light level in lux, at once and without waiting for a new reading;
    // exactly kNoReading (-1000) when the sensor has none.
    virtual float getLux() = 0;
};
