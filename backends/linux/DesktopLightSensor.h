// The ambient light on the desktop, for the automatic day and night colours. In order:
// 1. the light sensor through iio-sensor-proxy on the system bus (claim, read the level and
//    its unit, release), when there is a sensor that reports lux;
// 2. otherwise the desktop's light or dark style (org.freedesktop.appearance color-scheme
//    through the settings portal on the session bus) as a reading: light style is bright
//    (1000 lux), dark style is dim (1 lux), so that the game follows the desktop's own
//    day and night;
// 3. otherwise no reading (-1000).
// Most desktops and laptops have no light sensor, and the style preference is what the
// player already chose for the desktop at that hour, which is the best stand-in there is.
// Sensor levels in the proxy's "vendor" unit are not lux and not comparable, so they are not
// taken. Changes arrive as D-Bus signals, delivered by getLux on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "backends/linux/DbusConnection.h"
#include "platform/ILightSensor.h"

class ILog;

class DesktopLightSensor : public ILightSensor {
  public:
    static constexpr float kBrightLux = 1000;  // stands for a light desktop style
    static constexpr float kDimLux = 1;        // stands for a dark desktop style
    static constexpr int kCallTimeoutMs = 500;

    // "" for the real system and session buses; tests give the address of their own bus.
    // `log` may be null and must outlive the sensor.
    DesktopLightSensor(const std::string& systemBusAddress, const std::string& sessionBusAddress,
                       ILog* log);
    ~DesktopLightSensor() override;  // releases the sensor
    DesktopLightSensor(const DesktopLightSensor&) = delete;
    DesktopLightSensor& operator=(const DesktopLightSensor&) = delete;

    float getLux() override;
    Source source() const override { return source_; }
    // Calls `wake` from GLib's D-Bus thread when a change may have arrived, so that a sleeping
    // loop runs a frame in which the game reads the light again.
    void WakeOnSignal(std::function<void()> wake);

  private:
    bool ClaimSensor();
    bool ReadStyle();
    void ReadSensorProperties();
    void TakeSensorValues(GVariant* dict);
    void TakeStyle(GVariant* value);  // the color-scheme value: 0 none, 1 dark, 2 light
    static void OnSensorChanged(GDBusConnection*, const char*, const char*, const char*,
                                const char*, GVariant* params, void* self);
    static void OnStyleChanged(GDBusConnection*, const char*, const char*, const char*, const char*,
                               GVariant* params, void* self);
    void Log(const std::string& line);

    ILog* log_;
    std::unique_ptr<DbusConnection> system_;
    std::unique_ptr<DbusConnection> session_;
    unsigned sensorSubscription_ = 0;
    unsigned styleSubscription_ = 0;
    Source source_ = Source::None;
    bool claimed_ = false;
    double level_ = 0;  // the sensor's last level and its unit, as the proxy reports them
    std::string unit_;
    float lux_ = kNoReading;
};
