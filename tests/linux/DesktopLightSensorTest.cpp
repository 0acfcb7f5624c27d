#include "backends/linux/DesktopLightSensor.h"

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FakeDbusService.h"
#include "platform/fakes/RecordingLog.h"

namespace {

// iio-sensor-proxy with an ambient light sensor reporting `level` in `unit`.
std::unique_ptr<FakeDbusService> MakeSensorProxy(const std::string& address, double level,
                                                 std::string unit) {
    static const char* kXml =
        "<node><interface name='net.hadess.SensorProxy'>"
        "<method name='ClaimLight'/><method name='ReleaseLight'/>"
        "<property name='HasAmbientLight' type='b' access='read'/>"
        "<property name='LightLevelUnit' type='s' access='read'/>"
        "<property name='LightLevel' type='d' access='read'/>"
        "</interface></node>";
    return std::make_unique<FakeDbusService>(
        address, "net.hadess.SensorProxy", "/net/hadess/SensorProxy", kXml,
        [](const std::string&, GVariant*) -> GVariant* { return g_variant_new("()"); },
        [level, unit](const std::string& name) -> GVariant* {
            if (name == "HasAmbientLight") return g_variant_new_boolean(TRUE);
            if (name == "LightLevelUnit") return g_variant_new_string(unit.c_str());
            if (name == "LightLevel") return g_variant_new_double(level);
            return nullptr;
        });
}

// The settings portal answering color-scheme with `scheme` (0 none, 1 dark, 2 light), wrapped
// twice in variants as the portal does.
std::unique_ptr<FakeDbusService> MakePortal(const std::string& address, uint32_t scheme) {
    static const char* kXml =
        "<node><interface name='org.freedesktop.portal.Settings'>"
        "<method name='Read'><arg type='s' direction='in'/><arg type='s' direction='in'/>"
        "<arg type='v' direction='out'/></method>"
        "<signal name='SettingChanged'><arg type='s'/><arg type='s'/><arg type='v'/></signal>"
        "</interface></node>";
    return std::make_unique<FakeDbusService>(
        address, "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop", kXml,
        [scheme](const std::string&, GVariant* params) -> GVariant* {
            const gchar* ns = nullptr;
            const gchar* key = nullptr;
            g_variant_get(params, "(&s&s)", &ns, &key);
            if (std::string(ns) != "org.freedesktop.appearance" ||
                std::string(key) != "color-scheme")
                return nullptr;
            return g_variant_new("(v)", g_variant_new_variant(g_variant_new_uint32(scheme)));
        });
}

// Reads until the reading is `want` or a generous bound has passed; the signal that changes it
// comes through the bus daemon, so it cannot be waited for more directly.
float ReadUntil(DesktopLightSensor& s, float want) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    float lux = s.getLux();
    while (lux != want && std::chrono::steady_clock::now() < until) {
        std::this_thread::yield();
        lux = s.getLux();
    }
    return lux;
}

TEST(DesktopLightSensor, ChoosesTheSensorThenTheDesktopStyleThenNoReading) {
    struct Case {
        const char* what;
        std::optional<std::pair<double, std::string>> sensor;
        std::optional<uint32_t> style;
        DesktopLightSensor::Source source;
        float lux;
    } cases[] = {
        {"sensor in lux", std::make_pair(250.0, "lux"), 1, DesktopLightSensor::Source::Sensor, 250},
        {"sensor in vendor units", std::make_pair(250.0, "vendor"), 2,
         DesktopLightSensor::Source::StylePreference, 1000},
        {"light style", std::nullopt, 2, DesktopLightSensor::Source::StylePreference, 1000},
        {"dark style", std::nullopt, 1, DesktopLightSensor::Source::StylePreference, 1},
        {"no preference", std::nullopt, 0, DesktopLightSensor::Source::StylePreference, -1000},
        {"nothing", std::nullopt, std::nullopt, DesktopLightSensor::Source::None, -1000},
    };
    for (const auto& c : cases) {
        TestBus bus;  // stands for the system and the session bus at once
        std::unique_ptr<FakeDbusService> proxy, portal;
        if (c.sensor) proxy = MakeSensorProxy(bus.Address(), c.sensor->first, c.sensor->second);
        if (c.style) portal = MakePortal(bus.Address(), *c.style);
        RecordingLog log;
        {
            DesktopLightSensor sensor(bus.Address(), bus.Address(), &log);
            EXPECT_EQ(sensor.source(), c.source)
                << c.what << ": " << testing::PrintToString(log.lines);
            EXPECT_EQ(sensor.getLux(), c.lux) << c.what;
        }
        if (proxy) {
            // Claimed at start and released at the end, even when its unit is not taken.
            EXPECT_THAT(proxy->Calls(), testing::ElementsAre("ClaimLight ()", "ReleaseLight ()"))
                << c.what;
        }
        EXPECT_FALSE(log.lines.empty()) << c.what;  // the choice is logged
    }
}

TEST(DesktopLightSensor, FollowsChangesOfTheSensorAndOfTheStyle) {
    TestBus bus;
    {
        auto proxy = MakeSensorProxy(bus.Address(), 250, "lux");
        DesktopLightSensor sensor(bus.Address(), bus.Address(), nullptr);
        GVariantBuilder changed;
        g_variant_builder_init(&changed, G_VARIANT_TYPE("a{sv}"));
        g_variant_builder_add(&changed, "{sv}", "LightLevel", g_variant_new_double(4.5));
        proxy->Emit("org.freedesktop.DBus.Properties", "PropertiesChanged",
                    g_variant_new("(sa{sv}as)", "net.hadess.SensorProxy", &changed, nullptr));
        EXPECT_EQ(ReadUntil(sensor, 4.5f), 4.5f);
    }
    {
        auto portal = MakePortal(bus.Address(), 2);
        DesktopLightSensor sensor(bus.Address(), bus.Address(), nullptr);
        EXPECT_EQ(sensor.getLux(), 1000);
        portal->Emit("org.freedesktop.portal.Settings", "SettingChanged",
                     g_variant_new("(ssv)", "org.freedesktop.appearance", "color-scheme",
                                   g_variant_new_uint32(1)));
        EXPECT_EQ(ReadUntil(sensor, 1), 1);
    }
}

}  // namespace
