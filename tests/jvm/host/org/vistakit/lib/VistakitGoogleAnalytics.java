// The host's analytics entry points, recording only.
package org.vistakit.lib;

import wftest.HostRecorder;

public class VistakitGoogleAnalytics {
    public static void sendScreen(String name) { HostRecorder.record("sendScreen", name); }
    public static void setTrackerWithTrackingId(String id) { HostRecorder.record("setTrackerWithTrackingId", id); }
}
