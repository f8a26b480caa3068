// The host's JNI class: the share call it receives and the callbacks it sends.
package com.quorvendale.vistakit.jni;

import wftest.HostRecorder;

public class AndroidJNI {
    public static void SaveImageAndroidJNI(String path) { HostRecorder.record("SaveImageAndroidJNI", path); }

    public static native void ScaleMyView(String value);
    public static native void isAdColonyAdAvailable();
    public static native void AdColonyVideoShown();
    public static native void saveShareCallback();
}
