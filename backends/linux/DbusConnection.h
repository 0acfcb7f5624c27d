// One private connection to a D-Bus message bus for the desktop services, with its own GLib
// main context: the signals it subscribes to are delivered only when Pump runs, on the thread
// that calls it (the game's main thread), never on a thread of GLib's own.
#pragma once

#include <functional>
#include <string>

typedef struct _GDBusConnection GDBusConnection;
typedef struct _GMainContext GMainContext;
typedef struct _GVariant GVariant;
typedef struct _GVariantType GVariantType;
typedef struct _GDBusMessage GDBusMessage;

class DbusConnection {
  public:
    enum class Bus { Session, System };
    // Connects to the bus at `address`, or to the user's session or the system bus when it is
    // empty. On failure connected() is false and error() says why.
    DbusConnection(Bus bus, const std::string& address);
    ~DbusConnection();
    DbusConnection(const DbusConnection&) = delete;
    DbusConnection& operator=(const DbusConnection&) = delete;

    bool connected() const { return conn_ != nullptr; }
    const std::string& error() const { return error_; }
    GDBusConnection* get() const { return conn_; }
    GMainContext* context() const { return context_; }

    // A method call that waits at most `timeoutMs` for the answer; the answer (to be unreffed)
    // or null with `error` set. `params` is consumed when floating. With `startService` false
    // a service that is not running is not started by the bus for the call.
    GVariant* Call(const char* name, const char* path, const char* iface, const char* method,
                   GVariant* params, const GVariantType* replyType, int timeoutMs,
                   std::string* error, bool startService = true) const;
    // Delivers the signals that have arrived; returns at once.
    void Pump() const;
    // Delivers signals as they arrive, blocking, until `done` holds or `timeoutMs` have passed;
    // whether `done` holds. For a process that has nothing else to do (`sudoku --remind`).
    bool PumpUntil(const std::function<bool()>& done, int timeoutMs) const;
    // Calls `wake` on GLib's own D-Bus thread whenever a signal arrives, so that a loop that
    // sleeps can be woken to Pump. `wake` must be safe to call from any thread; set it once.
    void WakeOnSignal(std::function<void()> wake);

  private:
    static GDBusMessage* Filter(GDBusConnection*, GDBusMessage* message, int incoming, void* wake);

    GMainContext* context_ = nullptr;
    GDBusConnection* conn_ = nullptr;
    std::string error_;
    unsigned filter_ = 0;
};
