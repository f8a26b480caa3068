// What the game asked of its host, in order: "method" or "method arg".
package wftest;

import java.util.ArrayList;
import java.util.List;

public final class HostRecorder {
    private static final List<String> calls = new ArrayList<>();

    private HostRecorder() {}

    public static synchronized void record(String method, String arg) {
        calls.add(arg == null ? method : method + " " + arg);
    }

    public static synchronized List<String> calls() {
        return new ArrayList<>(calls);
    }
}
