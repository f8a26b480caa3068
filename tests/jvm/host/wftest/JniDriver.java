// Plays the phone host against the real game library in a real JVM: loads it,
// starts the game, runs frames, sends host callbacks (good and bad), touches,
// the back key, pause and resume, and a recreated graphics context, then
// checks what the game asked of the host.
//
//   java -cp CLASSES wftest.JniDriver full|sparse LIBRARY RESOURCES DATA
//
// "full": every host method exists and the recorded calls are checked.
// "sparse": the promotion class and the analytics methods are missing; the game
// must play on regardless. Log lines are checked by the ctest wrapper.
package wftest;

import com.quorvendale.vistakit.jni.AndroidJNI;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.List;
import org.vistakit.lib.VistakitRenderer;

public final class JniDriver {
    private static int failures = 0;

    private static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.out.println("FAILED: " + what);
        }
    }

    private static void frames(int count) {
        for (int i = 0; i < count; i++) VistakitRenderer.nativeRender();
    }

    public static void main(String[] args) {
        String mode = args[0];
        System.load(args[1]);
        VistakitRenderer.nativeSetFolders(args[2], args[3]);

        // Callbacks and input before the game runs must be harmless.
        VistakitRenderer.nativeRender();
        VistakitRenderer.nativeTouchesBegin(0, 10, 10);
        AndroidJNI.isAdColonyAdAvailable();

        VistakitRenderer.nativeInit(1280, 720);
        frames(150);  // 2.5 s: the splash and then the title screen

        // The host's UI thread sends the squeeze while the renderer's thread draws.
        Thread ui = new Thread(() -> AndroidJNI.ScaleMyView("89"));
        ui.start();
        try {
            ui.join();
        } catch (InterruptedException e) {
            throw new RuntimeException(e);
        }
        frames(40);
        // Two squeezes before one frame: only the last one counts.
        AndroidJNI.ScaleMyView("abc");
        AndroidJNI.ScaleMyView(null);
        frames(5);

        // A tap in pixels and a cancelled drag, the back key and another key.
        VistakitRenderer.nativeTouchesBegin(0, 1250, 30);
        frames(1);
        VistakitRenderer.nativeTouchesEnd(0, 1250, 30);
        VistakitRenderer.nativeTouchesBegin(1, 100, 100);
        VistakitRenderer.nativeTouchesMove(1, 200, 150);
        VistakitRenderer.nativeTouchesCancel(1, 200, 150);
        frames(2);
        check(!VistakitRenderer.nativeKeyDown(24), "a volume key is left to the host");
        frames(60);  // the title takes the back key 2 s after it was built
        check(VistakitRenderer.nativeKeyDown(4), "the back key is the game's");
        frames(2);

        VistakitRenderer.nativeOnPause();
        frames(3);
        VistakitRenderer.nativeOnResume();
        VistakitRenderer.nativeInit(1280, 720);  // the graphics context was recreated
        frames(3);

        AndroidJNI.isAdColonyAdAvailable();
        AndroidJNI.AdColonyVideoShown();
        AndroidJNI.saveShareCallback();
        frames(3);

        String settings = "";
        try {
            settings = new String(Files.readAllBytes(Paths.get(args[3], "settings.json")), StandardCharsets.UTF_8);
        } catch (IOException e) {
            check(false, "the settings file is written: " + e);
        }
        check(settings.replace(" ", "").contains("\"isAdColonyAdAvailable\":false"),
              "the advertisement flag is stored false after the video: " + settings);

        List<String> calls = HostRecorder.calls();
        System.out.println("host calls: " + calls);
        if (mode.equals("full")) {
            check(!calls.isEmpty() && calls.get(0).equals("setTrackerWithTrackingId UA-00000000-0"),
                  "the tracker is registered first, with the build's identifier");
            check(calls.contains("call_multilang 19"), "the French device language is passed as 19");
            check(calls.contains("hideMore"), "the splash hides the more-games button");
            check(calls.contains("sendScreen Wumblefold_Baby_Main_Screen"), "the title screen is reported");
            check(calls.indexOf("hideMore") < calls.indexOf("sendScreen Wumblefold_Baby_Main_Screen"),
                  "the splash comes before the title");
            check(calls.contains("getInstance"), "the title's back key leaves the decision to the host");
        } else {
            check(calls.isEmpty(), "nothing reaches a host that lacks the methods");
        }
        if (failures > 0) {
            System.out.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("JNI host checks passed (" + mode + ")");
    }
}
