/*
 * Checks for a session bus address, then hands the two texts to a detached thread that makes the
 * blocking D-Bus call, whose outcome nobody collects.
 */
#include "hosts/desktop/desktop_notification.h"

#include <cstdlib>
#include <thread>

#ifdef WF_HAVE_GIO
#include <gio/gio.h>
#endif

namespace {

// The desktop entry's name, so that the service shows the game's own icon.
constexpr const char* kDesktopEntry = "com.plumtek.wumblenest.wumblefold";

#ifdef WF_HAVE_GIO
// org.freedesktop.Notifications.Notify, waited for at most two seconds.
void send(const std::string& summary, const std::string& body) {
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus) return;
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string(kDesktopEntry));
    // The id 0 asks for a new notification rather than replacing one, the null stands for an empty
    // action list, and -1 leaves the display time to the service. Building the tuple consumes the
    // hints builder, so it needs no clearing.
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.Notifications", "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
        "Notify",
        g_variant_new("(susssasa{sv}i)", "Wumblefold", 0u, kDesktopEntry, summary.c_str(), body.c_str(), nullptr,
                      &hints, -1),
        G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
    if (reply) g_variant_unref(reply);
    g_object_unref(bus);
}
#endif

} // namespace

bool notifyDesktop(const std::string& summary, const std::string& body) {
#ifdef WF_HAVE_GIO
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address || !*address) return false;
    // std::thread copies both strings, so send's references stay valid after the caller's are
    // gone.
    std::thread(send, summary, body).detach();
    return true;
#else
    (void)summary;
    (void)body;
    return false;
#endif
}
