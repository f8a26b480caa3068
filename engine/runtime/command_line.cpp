// Flag parsing for the desktop and headless host.
#include "engine/runtime/command_line.h"

#include <cerrno>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace wf {

namespace {

// Accepts decimal digits up to max. The sign test comes first because strtoull takes a sign itself
// and would wrap "-1" round to a huge number. Empty text is refused because strtoull would give 0
// for it with nothing left over, which would pass for a real 0.
bool parseUnsigned(const std::string& text, uint64_t max, uint64_t& out) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    // strtoull sets errno on overflow but does not clear it, so an ERANGE left by an earlier call
    // would refuse a good number.
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    // end stands at the first character not read: "12x" stops at the x and is refused. On any
    // refusal out keeps what it held.
    if (*end != '\0' || errno == ERANGE || v > max) return false;
    out = v;
    return true;
}

// "1136x640" -> 1136, 640 (1 to kMaxWindowSide each, kMaxWindowPixels in all).
bool parseWindowSize(const std::string& text, int& w, int& h) {
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    uint64_t a = 0, b = 0;
    // An empty side, as in "x640", fails here, and so does a second x: "1x2x3" leaves "2x3" for
    // the height.
    if (!parseUnsigned(text.substr(0, x), kMaxWindowSide, a) || !parseUnsigned(text.substr(x + 1), kMaxWindowSide, b))
        return false;
    // Both sides may fit while the area does not: 16384x16384 is 268435456 pixels, over the
    // 262144000 allowed, while 16384x16000 just passes. The product is taken in 64 bits, so it
    // cannot overflow.
    if (a == 0 || b == 0 || a * b > kMaxWindowPixels) return false;
    // Written only after every check, so a refused size leaves the caller's width and height as
    // they were.
    w = int(a);
    h = int(b);
    return true;
}

} // namespace

// One pass from left to right. A bad flag adds its message and the pass goes on, so one run can
// report several mistakes; the paths are checked later, by checkCommandLinePaths.
CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine c;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i] ? argv[i] : "";
        // Takes the next argument as the flag's value and moves i past it, so the loop does not
        // read it as a flag. Whatever stands there is taken: in "--window --mute" the size is
        // "--mute", and the sound stays on. When there is none, the false return skips the
        // caller's own check through &&, which keeps it to one message.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc || !argv[i + 1]) {
                c.errors.push_back(flag + " needs a value");
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (flag == "--window") {
            if (value(v) && !parseWindowSize(v, c.options.windowWidth, c.options.windowHeight))
                c.errors.push_back("--window wants WIDTHxHEIGHT, e.g. 1136x640, at most " +
                                   std::to_string(kMaxWindowSide) + " a side and " + std::to_string(kMaxWindowPixels) +
                                   " pixels in all, not '" + v + "'");
        } else if (flag == "--renderer") {
            if (value(v) && !parseWindowRenderer(v, c.options.windowRenderer))
                c.errors.push_back("--renderer wants auto, accelerated or software, not '" + v + "'");
        } else if (flag == "--fullscreen") {
            c.options.fullscreen = true;
        } else if (flag == "--mute") {
            c.mute = true;
        } else if (flag == "--lang") {
            if (value(v)) {
                // isalpha is undefined for negative values, which a plain char may hold for bytes
                // above 127, hence the casts. The code is stored in the case it was typed in.
                if (v.size() == 2 && std::isalpha((unsigned char)v[0]) && std::isalpha((unsigned char)v[1]))
                    c.options.language = v;
                else c.errors.push_back("--lang wants a two-letter code such as fr, not '" + v + "'");
            }
        } else if (flag == "--seed") {
            uint64_t seed = 0;
            if (value(v)) {
                // The limit is the largest uint32_t, so the narrowing loses nothing.
                if (parseUnsigned(v, 0xFFFFFFFFull, seed)) c.options.seed = uint32_t(seed);
                else c.errors.push_back("--seed wants a number from 0 to 4294967295, not '" + v + "'");
            }
        } else if (flag == "--data-dir") {
            // An empty name would quietly mean the per-user folder.
            if (value(v) && v.empty()) c.errors.push_back("--data-dir wants a folder, not an empty name");
            else c.options.dataDir = v;
        } else if (flag == "--resources") {
            // v is empty after a missing value too, so the second test keeps an empty folder name
            // out of the list. Repeated flags add folders in the order given.
            if (value(v) && v.empty()) c.errors.push_back("--resources wants a folder, not an empty name");
            else if (!v.empty()) c.options.resourceDirs.push_back(v);
        } else if (flag == "--headless") {
            c.options.headless = true;
        } else if (flag == "--script") {
            if (value(v) && v.empty()) c.errors.push_back("--script wants a file or -, not an empty name");
            else c.script = v;
        } else if (flag == "--trace") {
            if (value(v) && v.empty()) c.errors.push_back("--trace wants a file or -, not an empty name");
            else c.options.tracePath = v;
        } else if (flag == "--frames") {
            // 0 is refused because c.frames uses it for "not given".
            if (value(v) && (!parseUnsigned(v, 1ull << 40, c.frames) || c.frames == 0))
                c.errors.push_back("--frames wants a positive number, not '" + v + "'");
        } else if (flag == "--decode-workers") {
            uint64_t workers = 0;
            if (value(v)) {
                // 0 is a valid count: EngineHost::start passes on any number from 0 up and leaves
                // the decoder alone for a negative one.
                if (parseUnsigned(v, 16, workers)) c.options.decodeWorkers = int(workers);
                else c.errors.push_back("--decode-workers wants a number from 0 to 16, not '" + v + "'");
            }
        } else if (flag == "--sample") {
            c.sample = true;
        } else if (flag == "--verbose") {
            c.verbose = true;
        } else if (flag == "--help" || flag == "-h") {
            c.help = true;
        } else {
            c.errors.push_back("unknown flag '" + flag + "'");
        }
    }
    // Decided after the loop, so --mute and --headless work in either order and wherever they
    // stand.
    c.options.audio = (c.options.headless || c.mute) ? AudioMode::Silent : AudioMode::Real;
    return c;
}

void checkCommandLinePaths(CommandLine& c) {
    // With an error code these filesystem calls report failure through it and do not throw.
    std::error_code ec;
    if (!c.script.empty() && c.script != "-") {
        // Any file that can be read, a pipe included (a FIFO, <(...), /dev/stdin). It is
        // not opened here: a pipe's writer would see this reader come and go.
        if (fs::is_directory(c.script, ec) || ::access(c.script.c_str(), R_OK) != 0)
            c.errors.push_back("--script " + c.script + ": not a file that can be read");
    }
    for (const std::string& folder : c.options.resourceDirs) {
        // is_empty clears ec when it succeeds, so the ec test catches a folder that could not be
        // listed; it gets the same message.
        if (!fs::is_directory(folder, ec)) c.errors.push_back("--resources " + folder + ": not a folder");
        else if (fs::is_empty(folder, ec) || ec) c.errors.push_back("--resources " + folder + ": an empty folder");
    }
    const std::string& data = c.options.dataDir;
    // A data folder that does not exist yet passes; only something else standing under that name
    // is an error.
    if (!data.empty() && fs::exists(data, ec) && !fs::is_directory(data, ec))
        c.errors.push_back("--data-dir " + data + ": not a folder");
}

// The defaults and limits here are typed by hand: a change to kDefaultHeadlessFrames, for one, has
// to be repeated in the --frames line.
std::string commandLineUsage() {
    return "usage: wumblefold [flags]\n"
           "  --window WxH       window size in pixels (default 1024x768; e.g. 1136x640, 960x640)\n"
           "  --fullscreen       full screen at the desktop's size\n"
           "  --renderer NAME    what the window draws with: auto (default: OpenGL, or SDL's software\n"
           "                     renderer while the window is small where OpenGL has no graphics\n"
           "                     device), accelerated or software\n"
           "  --mute             no sound device; sounds are still traced\n"
           "  --lang CODE        two-letter language code (default: from the locale)\n"
           "  --seed N           seed of the random source (default 1)\n"
           "  --data-dir DIR     folder for settings and written files\n"
           "                     (default $XDG_DATA_HOME/wumblefold or ~/.local/share/wumblefold)\n"
           "  --resources DIR    resource folder (repeatable; default: share/wumblefold beside the\n"
           "                     executable's bin/, else the build's resources)\n"
           "  --headless         no window: offscreen rendering, fixed 1/60 s frames, no sound device\n"
           "  --script FILE|-    run the script (- reads standard input line by line); in a window\n"
           "                     it runs between frames at the real clock, and the window stays\n"
           "  --trace FILE|-     write the trace, one JSON line per event (- = standard output)\n"
           "  --frames N         headless: stop after N frames (without --script: 600)\n"
           "  --decode-workers N threads that decode pictures (0: each when first needed; default a few)\n"
           "  --sample           the engine's sample scene instead of the game\n"
           "  --verbose          a window prints the game's developer lines too (headless always does;\n"
           "                     the trace always has them); warnings and errors always print\n"
           "  --help             this text\n";
}

} // namespace wf
