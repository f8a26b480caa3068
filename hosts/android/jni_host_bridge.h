// The phone's host bridge: every game-to-host call goes to a static Java method
// of the host app by class path, name and signature. A missing class or method
// is skipped (its pending Java exception cleared); for the analytics calls that
// is logged under the tag "GoogleAnalyticsJni".
#pragma once

#include <jni.h>

#include "game/bridge/host_bridge.h"

class JniHostBridge : public HostBridge {
public:
    explicit JniHostBridge(JavaVM* vm) : vm_(vm) {}
    void call(const std::string& operation, const std::string& argument) override;

private:
    JavaVM* vm_;
};
