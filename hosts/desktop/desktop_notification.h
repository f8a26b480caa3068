// A desktop notification, the way desktop programs tell their user something
// happened outside their window (here: where a shared picture was kept). It goes
// to the session's notification service over D-Bus (GIO), sent from a thread of
// its own so that no frame waits for it; without a session bus, or without GIO
// at build time, nothing is shown and the caller's log line is all there is.
#pragma once

#include <string>

// Shows `summary` with `body` under the game's name and icon. Returns false when
// no notification can be sent (no session bus, or none built in); true once one is
// on its way (the service may still be absent: that failure is not seen).
bool notifyDesktop(const std::string& summary, const std::string& body);
