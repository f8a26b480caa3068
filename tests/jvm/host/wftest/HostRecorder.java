// What the game asked of its host, in order: "method" or "method arg"; its sound apart.
package wftest;

import java.util.ArrayList;
import java.util.List;

public final class HostRecorder {
    private static final List<String> calls = new ArrayList<>();
    private static final List<String> audio = new ArrayList<>();

    private HostRecorder() {}

    public static synchronized void record(String method, String arg) {
        calls.add(arg == null ? method : method + " " + arg);
    }

    public static synchronized List<String> calls() {
        return new ArrayList<>(calls);
    }

    // The host's sound calls, apart: the game makes many of them.
    public static synchronized void audio(String call) {
        audio.add(call);
    }

    public static synchronized List<String> audioCalls() {
        return new ArrayList<>(audio);
    }
}
