// The host activity's advertisement entry point, recording only.
package org.vistakit.lib;

import wftest.HostRecorder;

public class VistakitActivity {
    public static void showInterstitialAd() { HostRecorder.record("showInterstitialAd", null); }
}
