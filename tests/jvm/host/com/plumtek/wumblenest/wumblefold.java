// The host app's cross-promotion and language entry points, recording only.
package com.plumtek.wumblenest;

import wftest.HostRecorder;

public class wumblefold {
    public static wumblefold showMore() { HostRecorder.record("showMore", null); return null; }
    public static wumblefold hideMore() { HostRecorder.record("hideMore", null); return null; }
    public static wumblefold mainScreenTrue() { HostRecorder.record("mainScreenTrue", null); return null; }
    public static wumblefold mainScreenFalse() { HostRecorder.record("mainScreenFalse", null); return null; }
    public static wumblefold getInstance() { HostRecorder.record("getInstance", null); return new wumblefold(); }
    public static void call_multilang(String index) { HostRecorder.record("call_multilang", index); }
}
