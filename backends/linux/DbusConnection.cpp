#include "backends/linux/DbusConnection.h"

#include <gio/gio.h>

#include <cstdlib>
#include <filesystem>

namespace {

// The bus address from the environment or the standard socket, never by starting a bus: GLib's
// own look-up would spawn dbus-launch (and with it a bus daemon) when there is none.
std::string DefaultAddress(DbusConnection::Bus bus) {
    const bool session = bus == DbusConnection::Bus::Session;
    if (const char* env =
            std::getenv(session ? "DBUS_SESSION_BUS_ADDRESS" : "DBUS_SYSTEM_BUS_ADDRESS"))
        if (*env) return env;
    std::string socket = "/run/dbus/system_bus_socket";
    if (session) {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (!runtime || !*runtime) return "";
        socket = std::string(runtime) + "/bus";
    }
    std::error_code ec;
    return std::filesystem::exists(socket, ec) ? "unix:path=" + socket : "";
}

}  // namespace

DbusConnection::DbusConnection(Bus bus, const std::string& address) {
    context_ = g_main_context_new();
    GError* err = nullptr;
    const std::string where = address.empty() ? DefaultAddress(bus) : address;
    if (!where.empty()) {
        // The connection's signal subscriptions belong to the context that is the thread's
        // default while they are made; DbusConnection users subscribe with context_ pushed.
        g_main_context_push_thread_default(context_);
        conn_ = g_dbus_connection_new_for_address_sync(
            where.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &err);
        g_main_context_pop_thread_default(context_);
    }
    if (!conn_) error_ = err ? err->message : "no bus address";
    if (err) g_error_free(err);
    if (conn_) g_dbus_connection_set_exit_on_close(conn_, FALSE);
}

DbusConnection::~DbusConnection() {
    if (conn_ && filter_) g_dbus_connection_remove_filter(conn_, filter_);
    if (conn_) {
        g_dbus_connection_close_sync(conn_, nullptr, nullptr);
        g_object_unref(conn_);
    }
    Pump();  // lets pending callbacks of the closed connection run and free their data
    g_main_context_unref(context_);
}

GVariant* DbusConnection::Call(const char* name, const char* path, const char* iface,
                               const char* method, GVariant* params, const GVariantType* replyType,
                               int timeoutMs, std::string* error, bool startService) const {
    if (!conn_) {
        if (params) g_variant_unref(g_variant_ref_sink(params));
        if (error) *error = error_;
        return nullptr;
    }
    GError* err = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        conn_, name, path, iface, method, params, replyType,
        startService ? G_DBUS_CALL_FLAGS_NONE : G_DBUS_CALL_FLAGS_NO_AUTO_START, timeoutMs, nullptr,
        &err);
    if (!reply && error) *error = err ? err->message : "no answer";
    if (err) g_error_free(err);
    return reply;
}

void DbusConnection::Pump() const {
    while (g_main_context_iteration(context_, FALSE)) {
    }
}

bool DbusConnection::PumpUntil(const std::function<bool()>& done, int timeoutMs) const {
    Pump();
    if (done() || timeoutMs <= 0 || !conn_) return done();
    bool expired = false;
    GSource* timer = g_timeout_source_new(static_cast<guint>(timeoutMs));
    g_source_set_callback(
        timer,
        [](gpointer flag) -> gboolean {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &expired, nullptr);
    g_source_attach(timer, context_);
    while (!done() && !expired) g_main_context_iteration(context_, TRUE);
    g_source_destroy(timer);
    g_source_unref(timer);
    return done();
}

void DbusConnection::WakeOnSignal(std::function<void()> wake) {
    if (!conn_ || filter_ || !wake) return;
    // The filter runs on GLib's D-Bus thread and may run once more after it is removed, so
    // what it calls belongs to GLib: a copy of `wake` that the destroy notify frees once no
    // filter call can reach it. GLib runs that notify in the context that is the thread's
    // default here, context_, which the destructor pumps.
    g_main_context_push_thread_default(context_);
    filter_ = g_dbus_connection_add_filter(
        conn_, &DbusConnection::Filter, new std::function<void()>(std::move(wake)),
        [](gpointer wakeCopy) { delete static_cast<std::function<void()>*>(wakeCopy); });
    g_main_context_pop_thread_default(context_);
}

GDBusMessage* DbusConnection::Filter(GDBusConnection*, GDBusMessage* message, int incoming,
                                     void* wake) {
    if (incoming && g_dbus_message_get_message_type(message) == G_DBUS_MESSAGE_TYPE_SIGNAL)
        (*static_cast<std::function<void()>*>(wake))();
    return message;  // passed on unchanged
}
