// Screen views for the host's analytics service.
#pragma once

#include <string>

class GoogleAnalytics {
public:
    static void sendScreen(const std::string& name);
    static void setTrackerWithTrackingId(const std::string& id);
};
