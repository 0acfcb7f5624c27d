/*
 * Gives a light level in lux from one of two D-Bus sources, chosen once in the constructor: the
 * ambient light sensor on the system bus or, failing that, the desktop's style setting on the
 * session bus, turned into a fixed dim or bright value. Either way the code subscribes to changes
 * first, then reads the present value, and both paths end in lux_. Later changes reach lux_ only
 * while getLux pumps the chosen connection. A callback set through WakeOnSignal just tells a
 * sleeping loop that it is time to ask again.
 */
#include "backends/linux/DesktopLightSensor.h"

#include <gio/gio.h>

#include "platform/ILog.h"

namespace {
constexpr const char* kProxyName = "net.hadess.SensorProxy";
constexpr const char* kProxyPath = "/net/hadess/SensorProxy";
constexpr const char* kProperties = "org.freedesktop.DBus.Properties";
constexpr const char* kPortalName = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kPortalSettings = "org.freedesktop.portal.Settings";

// Unwraps variants inside variants: the portal's Read answers v, sometimes v of v.
GVariant* Unwrap(GVariant* v) {
    // The caller gets a reference of its own in every case, even when nothing had to be unwrapped,
    // and must unref the result. A uint32 inside two variants takes two turns of the loop, each
    // dropping the outer layer once the inner one is held.
    GVariant* cur = g_variant_ref(v);
    while (g_variant_is_of_type(cur, G_VARIANT_TYPE_VARIANT)) {
        GVariant* inner = g_variant_get_variant(cur);
        g_variant_unref(cur);
        cur = inner;
    }
    return cur;
}
}  // namespace

DesktopLightSensor::DesktopLightSensor(const std::string& systemBusAddress,
                                       const std::string& sessionBusAddress, ILog* log)
    : log_(log) {
    system_ = std::make_unique<DbusConnection>(DbusConnection::Bus::System, systemBusAddress);
    if (system_->connected() && ClaimSensor()) {
        source_ = Source::Sensor;
        Log("light: ambient light sensor through iio-sensor-proxy");
        return;
    }
    // The session bus is opened only when the sensor cannot be used, so session_ stays null beside
    // a working sensor.
    session_ = std::make_unique<DbusConnection>(DbusConnection::Bus::Session, sessionBusAddress);
    if (session_->connected() && ReadStyle()) {
        source_ = Source::StylePreference;
        Log("light: no light sensor; the desktop's light or dark style stands for the light");
        return;
    }
    Log("light: no light sensor and no desktop style preference; no reading");
}

DesktopLightSensor::~DesktopLightSensor() {
    // Both handlers hold a plain pointer to this object, and each connection pumps its context
    // once more while it is destroyed. Unsubscribing first keeps a late signal from reaching a
    // half-destroyed sensor.
    if (sensorSubscription_)
        g_dbus_connection_signal_unsubscribe(system_->get(), sensorSubscription_);
    if (styleSubscription_)
        g_dbus_connection_signal_unsubscribe(session_->get(), styleSubscription_);
    // Also true for a sensor that was claimed and then turned down because of its unit, so that
    // claim is given back here too.
    if (claimed_) {
        GVariant* r = system_->Call(kProxyName, kProxyPath, kProxyName, "ReleaseLight", nullptr,
                                    nullptr, kCallTimeoutMs, nullptr);
        if (r) g_variant_unref(r);
    }
}

// Asks whether there is a sensor, subscribes, claims it and reads the first level. A false from
// any step sends the constructor on to the style preference.
bool DesktopLightSensor::ClaimSensor() {
    std::string error;
    GVariant* has =
        system_->Call(kProxyName, kProxyPath, kProperties, "Get",
                      g_variant_new("(ss)", kProxyName, "HasAmbientLight"), G_VARIANT_TYPE("(v)"),
                      kCallTimeoutMs, &error,
                      /*startService=*/false);  // udev starts it where there is a sensor
    if (!has) {
        Log("light: no iio-sensor-proxy (" + error + ")");
        return false;
    }
    GVariant* boxed = g_variant_get_child_value(has, 0);
    GVariant* value = Unwrap(boxed);
    g_variant_unref(boxed);
    const bool present =
        g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN) && g_variant_get_boolean(value);
    g_variant_unref(value);
    g_variant_unref(has);
    if (!present) return false;

    // Subscribed before the claim, so that no change between the two is missed.
    g_main_context_push_thread_default(system_->context());
    // The subscription belongs to the context pushed above, so OnSensorChanged runs on the thread
    // that pumps system_, and lux_ needs no lock.
    sensorSubscription_ = g_dbus_connection_signal_subscribe(
        system_->get(), kProxyName, kProperties, "PropertiesChanged", kProxyPath, kProxyName,
        G_DBUS_SIGNAL_FLAGS_NONE, &DesktopLightSensor::OnSensorChanged, this, nullptr);
    g_main_context_pop_thread_default(system_->context());
    GVariant* claim = system_->Call(kProxyName, kProxyPath, kProxyName, "ClaimLight", nullptr,
                                    nullptr, kCallTimeoutMs, &error);
    if (!claim) {
        Log("light: the light sensor could not be claimed (" + error + ")");
        g_dbus_connection_signal_unsubscribe(system_->get(), sensorSubscription_);
        sensorSubscription_ = 0;
        return false;
    }
    g_variant_unref(claim);
    claimed_ = true;
    // The signal tells only of later changes, so the starting level and its unit are fetched here;
    // the test below depends on them.
    ReadSensorProperties();
    if (lux_ == kNoReading) {  // a sensor in vendor units only
        Log("light: the light sensor does not report lux; it is not used");
        return false;
    }
    return true;
}

void DesktopLightSensor::ReadSensorProperties() {
    GVariant* all = system_->Call(kProxyName, kProxyPath, kProperties, "GetAll",
                                  g_variant_new("(s)", kProxyName), G_VARIANT_TYPE("(a{sv})"),
                                  kCallTimeoutMs, nullptr);
    if (!all) return;
    GVariant* dict = g_variant_get_child_value(all, 0);
    TakeSensorValues(dict);
    g_variant_unref(dict);
    g_variant_unref(all);
}

// Takes LightLevel and LightLevelUnit from a property dictionary (a{sv}), either or both.
void DesktopLightSensor::TakeSensorValues(GVariant* dict) {
    if (GVariant* level = g_variant_lookup_value(dict, "LightLevel", G_VARIANT_TYPE_DOUBLE)) {
        level_ = g_variant_get_double(level);
        g_variant_unref(level);
    }
    if (GVariant* unit = g_variant_lookup_value(dict, "LightLevelUnit", G_VARIANT_TYPE_STRING)) {
        unit_ = g_variant_get_string(unit, nullptr);
        g_variant_unref(unit);
    }
    // A signal may carry just one of the two values, so the other is remembered from before. With
    // unit_ at "lux", a change holding only LightLevel 120.0 gives 120; if the unit then changes
    // to another one, the reading becomes kNoReading although level_ is still 120.
    lux_ = unit_ == "lux" ? static_cast<float>(level_) : kNoReading;
}

bool DesktopLightSensor::ReadStyle() {
    // Subscribed before the read: the bus takes the match rule before it passes the read on,
    // so no change between the two is missed.
    g_main_context_push_thread_default(session_->context());
    // The namespace flag also matches names below this one, such as
    // "org.freedesktop.appearance.x", and other keys arrive as well, so OnStyleChanged compares
    // both strings itself.
    styleSubscription_ = g_dbus_connection_signal_subscribe(
        session_->get(), kPortalName, kPortalSettings, "SettingChanged", kPortalPath,
        "org.freedesktop.appearance", G_DBUS_SIGNAL_FLAGS_MATCH_ARG0_NAMESPACE,
        &DesktopLightSensor::OnStyleChanged, this, nullptr);
    g_main_context_pop_thread_default(session_->context());
    GVariant* reply =
        session_->Call(kPortalName, kPortalPath, kPortalSettings, "Read",
                       g_variant_new("(ss)", "org.freedesktop.appearance", "color-scheme"),
                       G_VARIANT_TYPE("(v)"), kCallTimeoutMs, nullptr);
    if (!reply) {
        g_dbus_connection_signal_unsubscribe(session_->get(), styleSubscription_);
        styleSubscription_ = 0;
        return false;
    }
    // The answer counts as a source even when it states no preference: lux_ is then kNoReading,
    // but the subscription stays and a later change of style can still give a reading.
    TakeStyle(reply);
    g_variant_unref(reply);
    return true;
}

// Accepts both shapes it is called with: the whole reply of Read, a tuple of one variant, and the
// bare value from the signal. A reply holding a variant of a variant of uint32 1 loses the tuple,
// then both variants, and ends as kDimLux.
void DesktopLightSensor::TakeStyle(GVariant* value) {
    GVariant* v = Unwrap(value);
    if (g_variant_is_of_type(v, G_VARIANT_TYPE_TUPLE) && g_variant_n_children(v) == 1) {
        GVariant* child = g_variant_get_child_value(v, 0);
        g_variant_unref(v);
        v = Unwrap(child);
        g_variant_unref(child);
    }
    uint32_t scheme = 0;
    if (g_variant_is_of_type(v, G_VARIANT_TYPE_UINT32)) scheme = g_variant_get_uint32(v);
    g_variant_unref(v);
    // In the portal's color-scheme setting 1 prefers dark and 2 prefers light. Zero, an unknown
    // number or a value of another type gives no reading.
    lux_ = scheme == 1 ? kDimLux : scheme == 2 ? kBrightLux : kNoReading;
}

// (interface, changed properties, invalidated names): the changes come with the signal.
void DesktopLightSensor::OnSensorChanged(GDBusConnection*, const char*, const char*, const char*,
                                         const char*, GVariant* params, void* self) {
    // The type is checked first because taking child 1 as a dictionary is valid only for this
    // signature.
    if (!g_variant_is_of_type(params, G_VARIANT_TYPE("(sa{sv}as)"))) return;
    GVariant* changed = g_variant_get_child_value(params, 1);
    static_cast<DesktopLightSensor*>(self)->TakeSensorValues(changed);
    g_variant_unref(changed);
}

void DesktopLightSensor::OnStyleChanged(GDBusConnection*, const char*, const char*, const char*,
                                        const char*, GVariant* params, void* self) {
    // (namespace, key, value)
    if (!g_variant_is_of_type(params, G_VARIANT_TYPE("(ssv)"))) return;
    const gchar* ns = nullptr;
    const gchar* key = nullptr;
    GVariant* value = nullptr;
    // The & forms borrow the strings from params, so they are not freed and must not outlive it;
    // value is a new reference and is unreffed below.
    g_variant_get(params, "(&s&sv)", &ns, &key, &value);
    if (std::string(ns) == "org.freedesktop.appearance" && std::string(key) == "color-scheme")
        static_cast<DesktopLightSensor*>(self)->TakeStyle(value);
    g_variant_unref(value);
}

void DesktopLightSensor::WakeOnSignal(std::function<void()> wake) {
    // At most one branch runs, so wake is moved only once; without a source it is dropped and
    // never called. It runs on GLib's thread, while the new value is taken in later by getLux.
    if (source_ == Source::Sensor) system_->WakeOnSignal(std::move(wake));
    if (source_ == Source::StylePreference) session_->WakeOnSignal(std::move(wake));
}

float DesktopLightSensor::getLux() {
    // Runs the handlers for signals that have arrived, without blocking, so the value returned
    // below is up to date. Only the chosen connection is pumped, which keeps a rejected sensor
    // from overwriting the level taken from the style.
    if (source_ == Source::Sensor) system_->Pump();
    if (source_ == Source::StylePreference) session_->Pump();
    return source_ == Source::None ? kNoReading : lux_;
}

void DesktopLightSensor::Log(const std::string& line) {
    if (log_) log_->Line(line);
}
