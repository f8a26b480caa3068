// The phone library drawing and playing for real: an offscreen GLES 2 context
// stands in for the activity's surface, a script (written by the reference
// headless run, plan_book_shelf.py) is sent through the library as the host
// would send it (touches in pixels, frames, pause and resume, a lost graphics
// context), and at every `shot` the framebuffer is compared with the headless
// run's screenshot of the same frame. At the end the sound the host was asked
// to play is compared, call for call, with the headless run's trace.
//
//   java -cp CLASSES wftest.GraphicsDriver LIBRARY EGL_HELPER RESOURCES DATA SCRIPT REFERENCE WIDTH HEIGHT
//
// Exit codes: 0 passed, 1 failed, 77 no GLES context could be made here.
package wftest;

import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import java.util.Locale;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import javax.imageio.ImageIO;
import org.vistakit.lib.VistakitRenderer;

public final class GraphicsDriver {
    // Both renderers filter linearly, but SDL's software renderer places a
    // picture on whole pixels and cuts rotated ones into its own triangles, so
    // edges may differ by a pixel. Each pixel is compared with the reference's
    // 3 x 3 neighbourhood; a picture that is missing, moved or wrongly
    // coloured (a book is 0.8 % of the frame) fails these shares.
    static final int NEAR = 16, FAR = 64;
    static final double MOST_NEAR = 0.04, MOST_FAR = 0.003;

    static int width, height;
    static int failures = 0;
    static int largestDifference = 0;

    static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.out.println("FAILED: " + what);
        }
    }

    static void frames(long count) {
        for (long i = 0; i < count; i++) VistakitRenderer.nativeRender();
    }

    static float px(double x) { return (float) (x * width / 1024.0); }
    static float py(double y) { return (float) ((768.0 - y) * height / 768.0); }

    static void compare(String name, File reference) throws IOException {
        BufferedImage expected = ImageIO.read(reference);
        byte[] seen = Egl.readPixels();
        if (expected == null || seen == null || expected.getWidth() != width || expected.getHeight() != height) {
            check(false, name + ": no picture to compare");
            return;
        }
        // What the library drew, beside the reference, for a person to look at.
        BufferedImage drawn = new BufferedImage(width, height, BufferedImage.TYPE_INT_ARGB);
        int largest = 0;
        long near = 0, far = 0;
        for (int y = 0; y < height; y++) {
            for (int x = 0; x < width; x++) {
                int at = (y * width + x) * 4;
                int r = seen[at] & 255, g = seen[at + 1] & 255, b = seen[at + 2] & 255;
                drawn.setRGB(x, y, 0xff000000 | (r << 16) | (g << 8) | b);
                int best = 255;
                for (int dy = -1; dy <= 1; dy++) {
                    for (int dx = -1; dx <= 1; dx++) {
                        int rgb = expected.getRGB(Math.min(width - 1, Math.max(0, x + dx)),
                                                  Math.min(height - 1, Math.max(0, y + dy)));
                        int d = Math.max(Math.abs(((rgb >> 16) & 255) - r),
                                         Math.max(Math.abs(((rgb >> 8) & 255) - g), Math.abs((rgb & 255) - b)));
                        if (dx == 0 && dy == 0) largest = Math.max(largest, d);
                        best = Math.min(best, d);
                    }
                }
                if (best > NEAR) near++;
                if (best > FAR) far++;
            }
        }
        ImageIO.write(drawn, "png", new File(reference.getParentFile().getParentFile(), "phone_" + name));
        double pixels = (double) width * height;
        largestDifference = Math.max(largestDifference, largest);
        System.out.println(String.format(Locale.ROOT,
                                         "frame %s: largest channel difference %d; beyond a pixel's neighbourhood "
                                             + "%.3f %% differ by more than %d, %.3f %% by more than %d",
                                         name, largest, 100 * near / pixels, NEAR, 100 * far / pixels, FAR));
        check(near / pixels <= MOST_NEAR && far / pixels <= MOST_FAR,
              name + ": the frame drawn by the library is not the headless one");
    }

    // The trace's sound, music and volume events in the host recorder's words.
    static List<String> tracedSound(String trace) {
        List<String> out = new ArrayList<>();
        Pattern event = Pattern.compile("\"event\":\"(\\w+)\"");
        for (String line : trace.split("\n")) {
            Matcher m = event.matcher(line);
            if (!m.find()) continue;
            switch (m.group(1)) {
            case "sound":
                out.add("sound " + field(line, "file") + " " + field(line, "id") + " " + field(line, "loop"));
                break;
            case "sound_stop": out.add("sound_stop " + field(line, "id")); break;
            case "sound_stop_all": out.add("sound_stop_all"); break;
            case "music": out.add("music " + field(line, "file") + " " + field(line, "loop")); break;
            case "music_stop": out.add("music_stop"); break;
            case "music_pause": out.add("music_pause"); break;
            case "music_resume": out.add("music_resume"); break;
            case "volume":
                out.add(String.format(Locale.ROOT, "volume %s %.3f", field(line, "channel"),
                                      Double.parseDouble(field(line, "value"))));
                break;
            default: break;
            }
        }
        return out;
    }

    static String field(String line, String key) {
        Matcher m = Pattern.compile("\"" + key + "\":(\"((?:[^\"\\\\]|\\\\.)*)\"|[^,}]+)").matcher(line);
        if (!m.find()) return "";
        return m.group(2) != null ? m.group(2) : m.group(1);
    }

    public static void main(String[] args) throws IOException {
        System.load(args[1]);
        width = Integer.parseInt(args[6]);
        height = Integer.parseInt(args[7]);
        if (!Egl.makeCurrent(width, height)) {
            System.out.println("SKIPPED: no offscreen GLES 2 context on this machine");
            System.exit(77);
        }
        System.load(args[0]);
        File reference = new File(args[5]);
        VistakitRenderer.nativeSetFolders(args[2], args[3]);
        VistakitRenderer.nativeInit(width, height);

        int shots = 0;
        for (String raw : Files.readAllLines(Paths.get(args[4]), StandardCharsets.UTF_8)) {
            String line = raw.trim();
            if (line.startsWith("# jvm: the graphics context is lost")) {
                Egl.destroy();
                check(Egl.makeCurrent(width, height), "a new context can be made");
                VistakitRenderer.nativeInit(width, height);
                continue;
            }
            if (line.isEmpty() || line.startsWith("#")) continue;
            String[] w = line.split("\\s+");
            switch (w[0]) {
            case "wait": frames(Math.round(Double.parseDouble(w[1]) * 60)); break;
            case "tap": {
                float x = px(Double.parseDouble(w[1])), y = py(Double.parseDouble(w[2]));
                VistakitRenderer.nativeTouchesBegin(0, x, y);
                frames(1);
                VistakitRenderer.nativeTouchesEnd(0, x, y);
                break;
            }
            case "drag": {
                double x1 = Double.parseDouble(w[1]), y1 = Double.parseDouble(w[2]);
                double x2 = Double.parseDouble(w[3]), y2 = Double.parseDouble(w[4]);
                long n = Math.round(Double.parseDouble(w[5]) * 60);
                VistakitRenderer.nativeTouchesBegin(0, px(x1), py(y1));
                for (long i = 1; i <= n; i++) {
                    double f = (double) i / n;
                    double x = i == n ? x2 : x1 + (x2 - x1) * f, y = i == n ? y2 : y1 + (y2 - y1) * f;
                    VistakitRenderer.nativeTouchesMove(0, px(x), py(y));
                    frames(1);
                }
                VistakitRenderer.nativeTouchesEnd(0, px(x2), py(y2));
                break;
            }
            case "shot": compare(w[1], new File(reference, w[1])); shots++; break;
            case "background": VistakitRenderer.nativeOnPause(); break;
            case "foreground": VistakitRenderer.nativeOnResume(); break;
            default: break; // state, quit: nothing the host sends
            }
        }
        check(shots >= 5, "the script compared its frames");

        List<String> expected = tracedSound(new String(Files.readAllBytes(new File(reference, "trace.jsonl").toPath()),
                                                       StandardCharsets.UTF_8));
        List<String> played = HostRecorder.audioCalls();
        // The first two calls give a new backend the player's volumes; they are not events of the game.
        List<String> events = played.size() >= 2 ? played.subList(2, played.size()) : played;
        check(events.stream().anyMatch(s -> s.startsWith("sound WOW YOU ARRANGE ALL THE BOOKS.mp3")),
              "touches in pixels finished the book shelf");
        check(events.equals(expected), "the host played what the desktop traced");
        if (!events.equals(expected)) {
            for (int i = 0; i < Math.max(events.size(), expected.size()); i++) {
                String a = i < events.size() ? events.get(i) : "(none)";
                String b = i < expected.size() ? expected.get(i) : "(none)";
                if (!a.equals(b)) {
                    System.out.println("first difference at call " + i + ": host " + a + " / trace " + b);
                    break;
                }
            }
        }
        System.out.println("sound calls: " + events.size() + " played, " + expected.size() + " traced");
        System.out.println("largest channel difference over every frame: " + largestDifference);
        if (failures > 0) {
            System.out.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("phone graphics and sound checks passed");
    }
}
