// The ambient light sensor: the latest reading in lux, for the automatic day/night colours.
#pragma once

class ILightSensor {
  public:
    static constexpr float kNoReading = -1000.0f;  // what getLux gives while there is no reading

    // What the readings stand for, which the day/night switch's caption tells the player: a
    // light sensor, the system's light or dark style standing in for one, or nothing (there
    // is never a reading, so day/night mode changes nothing).
    enum class Source { None, Sensor, StylePreference };

    virtual ~ILightSensor() = default;
    // The latest ambient light level in lux, at once and without waiting for a new reading;
    // exactly kNoReading (-1000) when the sensor has none.
    virtual float getLux() = 0;
    virtual Source source() const = 0;
};
