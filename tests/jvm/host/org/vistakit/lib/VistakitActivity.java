// The host activity's advertisement and sound entry points, recording only.
package org.vistakit.lib;

import wftest.HostRecorder;

public class VistakitActivity {
    public static void showInterstitialAd() { HostRecorder.record("showInterstitialAd", null); }

    // The game's sound, played by the host (recorded as "audio ..." calls).
    public static void playGameMusic(String path, boolean loop) { HostRecorder.audio("music " + name(path) + " " + loop); }
    public static void stopGameMusic() { HostRecorder.audio("music_stop"); }
    public static void pauseGameMusic() { HostRecorder.audio("music_pause"); }
    public static void resumeGameMusic() { HostRecorder.audio("music_resume"); }
    public static void setGameMusicVolume(float v) { HostRecorder.audio(String.format(java.util.Locale.ROOT, "volume music %.3f", v)); }
    public static void playGameEffect(int id, String path, boolean loop) { HostRecorder.audio("sound " + name(path) + " " + id + " " + loop); }
    public static void stopGameEffect(int id) { HostRecorder.audio("sound_stop " + id); }
    public static void stopAllGameEffects() { HostRecorder.audio("sound_stop_all"); }
    public static void setGameEffectsVolume(float v) { HostRecorder.audio(String.format(java.util.Locale.ROOT, "volume effects %.3f", v)); }

    // The resource name of a full path: what the desktop trace names.
    private static String name(String path) { return path.substring(path.lastIndexOf('/') + 1); }
}
