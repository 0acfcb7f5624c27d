#include "backends/linux/FreedesktopNotifier.h"

#include <gio/gio.h>

#include "platform/ILog.h"

namespace {
constexpr const char* kName = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
}  // namespace

FreedesktopNotifier::FreedesktopNotifier(const std::string& busAddress, ILog* log)
    : log_(log), bus_(std::make_unique<DbusConnection>(DbusConnection::Bus::Session, busAddress)) {
    if (!bus_->connected()) {
        Log("notifications: no session bus (" + bus_->error() + "); reminders are not shown");
        reportedMissing_ = true;
        return;
    }
    g_main_context_push_thread_default(bus_->context());
    subscription_ = g_dbus_connection_signal_subscribe(
        bus_->get(), nullptr, kName, "ActionInvoked", kPath, nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
        &FreedesktopNotifier::OnSignal, this, nullptr);
    closedSubscription_ = g_dbus_connection_signal_subscribe(
        bus_->get(), nullptr, kName, "NotificationClosed", kPath, nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
        &FreedesktopNotifier::OnClosed, this, nullptr);
    g_main_context_pop_thread_default(bus_->context());
}

FreedesktopNotifier::~FreedesktopNotifier() {
    if (subscription_) g_dbus_connection_signal_unsubscribe(bus_->get(), subscription_);
    if (closedSubscription_) g_dbus_connection_signal_unsubscribe(bus_->get(), closedSubscription_);
}

void FreedesktopNotifier::SetIconFile(const std::string& file) {
    icon_ = kDesktopId;
    if (file.empty() || !g_file_test(file.c_str(), G_FILE_TEST_IS_REGULAR)) return;
    if (gchar* uri = g_filename_to_uri(file.c_str(), nullptr, nullptr)) {
        icon_ = uri;
        g_free(uri);
    }
}

GVariant* FreedesktopNotifier::NotifyParameters(const std::string& title, const std::string& text,
                                                uint32_t replaces, const std::string& icon) {
    GVariantBuilder actions;
    g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
    // The default action is what a click on the notification's body invokes.
    g_variant_builder_add(&actions, "s", "default");
    g_variant_builder_add(&actions, "s", "Open Sudoku");
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    // The desktop id (the desktop file's name without ".desktop"), by which the notification
    // service finds the game's name and icon and the game to start.
    g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string(kDesktopId));
    g_variant_builder_add(&hints, "{sv}", "urgency", g_variant_new_byte(1));  // normal
    // Text goes in as it is: the service takes UTF-8, and invalid bytes are replaced first so
    // that GLib does not refuse the whole message.
    gchar* safeTitle = g_utf8_make_valid(title.c_str(), static_cast<gssize>(title.size()));
    gchar* safeText = g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size()));
    GVariant* v = g_variant_new("(susssasa{sv}i)", "Sudoku", replaces, icon.c_str(), safeTitle,
                                safeText, &actions, &hints, -1);
    g_free(safeTitle);
    g_free(safeText);
    return v;
}

uint32_t FreedesktopNotifier::Show(const std::string& title, const std::string& text,
                                   uint32_t replaces) {
    if (!bus_->connected()) return 0;
    std::string error;
    GVariant* reply =
        bus_->Call(kName, kPath, kName, "Notify", NotifyParameters(title, text, replaces, icon_),
                   G_VARIANT_TYPE("(u)"), kCallTimeoutMs, &error);
    if (!reply) {
        if (!reportedMissing_)
            Log("notifications: no notification service answered (" + error +
                "); the reminder is not shown");
        reportedMissing_ = true;
        return 0;
    }
    reportedMissing_ = false;
    guint32 id = 0;
    g_variant_get(reply, "(u)", &id);
    g_variant_unref(reply);
    return id;
}

void FreedesktopNotifier::Close(uint32_t serverId) {
    if (!bus_->connected() || serverId == 0) return;
    std::string error;
    GVariant* reply = bus_->Call(kName, kPath, kName, "CloseNotification",
                                 g_variant_new("(u)", serverId), nullptr, kCallTimeoutMs, &error,
                                 /*startService=*/false);
    if (reply) g_variant_unref(reply);
}

void FreedesktopNotifier::Pump() {
    bus_->Pump();
}

void FreedesktopNotifier::OnSignal(GDBusConnection*, const char*, const char*, const char*,
                                   const char*, GVariant* params, void* self) {
    auto* n = static_cast<FreedesktopNotifier*>(self);
    if (!g_variant_is_of_type(params, G_VARIANT_TYPE("(us)"))) return;
    guint32 id = 0;
    const gchar* action = nullptr;
    g_variant_get(params, "(u&s)", &id, &action);
    if (action && std::string(action) == "default" && n->clicked_) n->clicked_(id);
}

void FreedesktopNotifier::OnClosed(GDBusConnection*, const char*, const char*, const char*,
                                   const char*, GVariant* params, void* self) {
    auto* n = static_cast<FreedesktopNotifier*>(self);
    if (!g_variant_is_of_type(params, G_VARIANT_TYPE("(uu)"))) return;
    guint32 id = 0, reason = 0;  // reason: expired, dismissed, closed by a call, undefined
    g_variant_get(params, "(uu)", &id, &reason);
    if (n->closed_) n->closed_(id);
}

void FreedesktopNotifier::Log(const std::string& line) {
    if (log_) log_->Line(line);
}
