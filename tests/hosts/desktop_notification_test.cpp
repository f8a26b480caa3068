// Where a shared picture went reaches the parent as a desktop notification: the
// game's call arrives at the session's notification service with its summary and
// body. The session here is a private bus of this test's own (dbus-daemon), on
// which the test itself is the notification service; without a session bus the
// call says it sent nothing.
#include "hosts/desktop/desktop_notification.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#ifdef WF_HAVE_GIO
#include <gio/gio.h>
#endif

namespace {

#ifdef WF_HAVE_GIO
// Filled by onCall and read by the test. The strings are copies, since the message's own text
// lives no longer than the message.
struct Received {
    std::string app, summary, body;
    bool arrived = false;
};

// Plays the notification service: reads the first five arguments of Notify by position and ignores
// the rest.
void onCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant* parameters,
            GDBusMethodInvocation* invocation, gpointer data) {
    auto* received = static_cast<Received*>(data);
    if (std::string(method) == "Notify") {
        const gchar *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
        guint32 replaces = 0;
        g_variant_get_child(parameters, 0, "&s", &app);
        g_variant_get_child(parameters, 1, "u", &replaces);
        g_variant_get_child(parameters, 2, "&s", &icon);
        g_variant_get_child(parameters, 3, "&s", &summary);
        g_variant_get_child(parameters, 4, "&s", &body);
        *received = Received{app, summary, body, true};
    }
    // The reply is one unsigned number, as the interface declares; a caller waiting for it would
    // otherwise run into its timeout.
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", 1u));
}

// GDBus checks incoming calls against these argument types, so they must match what the sender
// packs.
constexpr const char* kInterface = R"(<node><interface name="org.freedesktop.Notifications">
  <method name="Notify"><arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
  <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
  <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/></method>
</interface></node>)";

TEST(DesktopNotificationTest, WherePictureWentReachesTheSessionsNotificationService) {
    // --fork lets the command return while the bus runs on, so pclose doesn't wait for the bus to
    // end.
    FILE* daemon = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null", "r");
    if (!daemon) GTEST_SKIP() << "no dbus-daemon";
    char address[512] = {0}, pid[32] = {0};
    const bool started = fgets(address, sizeof address, daemon) && fgets(pid, sizeof pid, daemon);
    pclose(daemon);
    // popen only starts a shell, so a missing dbus-daemon shows up here, as no output, and not as
    // a null pipe.
    if (!started) GTEST_SKIP() << "dbus-daemon did not start";
    std::string bus(address);
    bus.erase(bus.find_last_not_of("\n") + 1);

    GError* error = nullptr;
    // The message bus flag makes GIO send the Hello that a bus expects before it routes other
    // messages.
    GDBusConnection* service = g_dbus_connection_new_for_address_sync(
        bus.c_str(), GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    ASSERT_TRUE(service) << (error ? error->message : "");
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterface, nullptr);
    Received received;
    const GDBusInterfaceVTable vtable{onCall, nullptr, nullptr, {}};
    // Registered before the name is claimed, so no call can arrive too early. The registration
    // keeps a bare pointer to received, which must outlive any dispatch.
    g_dbus_connection_register_object(service, "/org/freedesktop/Notifications", node->interfaces[0], &vtable,
                                      &received, nullptr, nullptr);
    GVariant* owned = g_dbus_connection_call_sync(service, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "RequestName",
                                                  g_variant_new("(su)", "org.freedesktop.Notifications", 0u), nullptr,
                                                  G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
    ASSERT_TRUE(owned);
    g_variant_unref(owned);

    // Has to come before notifyDesktop, so that the session bus it looks for is this private one.
    setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
    EXPECT_TRUE(notifyDesktop("Picture saved", "Wumblefold 2027-01-02.png is in /home/kim/Pictures/Wumblefold"));
    // onCall is dispatched from the default main context, so the test must turn it itself. The
    // iteration doesn't block, which lets the deadline end the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!received.arrived && std::chrono::steady_clock::now() < deadline) g_main_context_iteration(nullptr, FALSE);
    EXPECT_TRUE(received.arrived);
    EXPECT_EQ(received.app, "Wumblefold");
    EXPECT_EQ(received.summary, "Picture saved");
    EXPECT_EQ(received.body, "Wumblefold 2027-01-02.png is in /home/kim/Pictures/Wumblefold");

    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_FALSE(notifyDesktop("Picture saved", "no session: nothing is sent"));
    g_dbus_node_info_unref(node);
    g_object_unref(service);
    // The forked bus outlives pclose and has to be ended by its pid; atoi stops at the line break
    // fgets left.
    kill(std::atoi(pid), SIGTERM);
}
#endif

} // namespace
