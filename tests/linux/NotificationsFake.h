// A fake desktop notification service (org.freedesktop.Notifications) on the test bus: it
// answers Notify with ids counting up from 7, takes CloseNotification, and records the calls.
#pragma once

#include <memory>
#include <string>

#include "FakeDbusService.h"

inline std::unique_ptr<FakeDbusService> MakeNotificationService(const std::string& address) {
    static const char* kXml =
        "<node><interface name='org.freedesktop.Notifications'>"
        "<method name='Notify'><arg type='s' direction='in'/><arg type='u' direction='in'/>"
        "<arg type='s' direction='in'/><arg type='s' direction='in'/>"
        "<arg type='s' direction='in'/><arg type='as' direction='in'/>"
        "<arg type='a{sv}' direction='in'/><arg type='i' direction='in'/>"
        "<arg type='u' direction='out'/></method>"
        "<method name='CloseNotification'><arg type='u' direction='in'/></method>"
        "<signal name='ActionInvoked'><arg type='u'/><arg type='s'/></signal>"
        "<signal name='NotificationClosed'><arg type='u'/><arg type='u'/></signal>"
        "</interface></node>";
    auto next = std::make_shared<unsigned>(7);
    return std::make_unique<FakeDbusService>(
        address, "org.freedesktop.Notifications", "/org/freedesktop/Notifications", kXml,
        [next](const std::string& method, GVariant*) -> GVariant* {
            if (method == "CloseNotification") return g_variant_new("()");
            if (method != "Notify") return nullptr;
            return g_variant_new("(u)", (*next)++);
        });
}

// The player clicks notification `serverId` (its default action).
inline void Click(FakeDbusService& service, unsigned serverId, const char* action = "default") {
    service.Emit("org.freedesktop.Notifications", "ActionInvoked",
                 g_variant_new("(us)", serverId, action));
}

// Notification `serverId` goes away: 1 expired, 2 dismissed by the player.
inline void Closed(FakeDbusService& service, unsigned serverId, unsigned reason) {
    service.Emit("org.freedesktop.Notifications", "NotificationClosed",
                 g_variant_new("(uu)", serverId, reason));
}
