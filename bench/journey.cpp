// The whole road as a player takes it, timed frame by frame: start-up, the
// title, the play button, the fade and the descent to the room map, the study's
// task, the living room's task, back to the map and back to the title; then the
// same round trip again and again (with --every-task a round trip goes through all
// twelve tasks: each room's first task from the map, the other three by the panel's
// Next). Every frame is drawn (headless into an
// offscreen surface with SDL's software renderer, or in a real window with
// --window), game time runs in fixed 1/60 s steps, and wall time is measured.
//
//   build/release/bench/bench_journey [--window [--vsync] | --no-draw] [--every-task] [--round-trips N]
//                                     [--decode-workers N] [--size WxH] [--renderer NAME] [--resources DIR]
//   xvfb-run -a -s "-screen 0 1024x768x24" build/release/bench/bench_journey --window
//
// It prints: the cold start (process start to the first frame shown and to the
// title's first frame), the worst frame after the first, the frames over 16.7 ms
// counted by the screen they fell on and then each on a line of its own (wall and
// main-thread CPU time, its place in a fade, the main thread's page faults), the
// map's build and first draws, every scene change of the first round trip (the
// build, the fade's first two frames and the frame of its middle, where the new
// screen is first drawn), a census of the draws of a map, a room and a fade frame,
// and the peak
// resident memory together with the memory after each round trip (a budget that
// holds comes back to the same figure every time), and where the memory is: the
// pictures at their peak, and after each round trip the heap, the objects alive
// and what the caches hold. With --no-draw nothing is drawn: the same road in a
// second, for what is kept rather than for time. A window presents without vsync
// unless --vsync is given: with it every frame's time would include its wait for
// the screen, and a frame that made its vblank by a hair would count as late.
// --size gives the window (or headless, the surface) another size than 1024 x 768,
// --renderer the window another renderer than the game's choice (window_renderer.h).
// A journey that does not reach its end prints its failure and no figures: they
// would be the figures of another road.
//
// Under callgrind the census frames are the ones counted, each dumped on its own
// ("map frame", "room frame", "fade frame"):
//   valgrind --tool=callgrind --instr-atstart=no build/release/bench/bench_journey --round-trips 1
#include <SDL.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

#include "bench/process_memory.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/skeleton/skeleton.h"
#include "engine/render/draw_census.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture.h"
#include "engine/runtime/engine_host.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/transition.h"
#include "game/app/game_app.h"
#include "game/screens/level_screen.h"

namespace {

using wfbench::peakResidentMb;
using wfbench::residentMb;

using Clock = std::chrono::steady_clock;
const Clock::time_point kProcessStart = Clock::now(); // close enough to exec for a cold start

// What opens each room from the map, and where the panel's Next is in a task.
const char* const kFirstTaskOnTheMap[] = {"", "Phs1_MV_BookRack1.png", "Phase2_MainView_Shoes_Table1.png",
                                          "phs3_MV_Cleaner.png"};
const wf::Vec2 kNext{870, 700};

long threadFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// The running transition, or null.
wf::TransitionScene* runningFade() {
    return dynamic_cast<wf::TransitionScene*>(wf::Director::getInstance()->getRunningScene());
}

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1.0e6;
}

double msSince(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

std::string runningScreen() {
    wf::Scene* scene = wf::Director::getInstance()->getRunningScene();
    if (!scene) return "";
    if (dynamic_cast<wf::TransitionScene*>(scene)) return "(fade)";
    return scene->screenName();
}

// The pictures alive at one moment: CPU pixels held and renderer copies made, in bytes.
struct TextureBytes {
    double pixels = 0, copies = 0;
    double total() const { return pixels + copies; }
};

TextureBytes textureBytesNow() {
    TextureBytes bytes;
    for (const wf::Texture* texture : wf::TextureCache::liveTextures()) {
        const double size = double(texture->getPixelWidth()) * texture->getPixelHeight() * 4;
        if (texture->holdsPixels()) bytes.pixels += size;
        if (texture->getRendererHandle()) bytes.copies += size;
    }
    return bytes;
}

// What is alive after a round trip: the objects, the caches, the pictures, the heap.
struct Holdings {
    double residentMb, anonymousMb, filesMb;
    long objects;
    int textures, cachedTextures, skeletons;
    double heapMb, heapFreeMb; // in use, and free but kept by the allocator
    TextureBytes pictures;
};

Holdings holdingsNow() {
    struct mallinfo2 heap = mallinfo2();
    return {residentMb(),
            residentMb("RssAnon:"),
            residentMb("RssFile:"),
            wf::Ref::liveCount(),
            int(wf::TextureCache::liveTextures().size()),
            wf::TextureCache::cachedCount(),
            wf::SkeletonAnimation::loadedSkeletonCount(),
            double(heap.uordblks + heap.hblkhd) / 1048576.0,
            double(heap.fordblks) / 1048576.0,
            textureBytesNow()};
}

// The largest pictures alive now, one line each.
std::string largestTextures(size_t count) {
    std::vector<const wf::Texture*> textures = wf::TextureCache::liveTextures();
    std::sort(textures.begin(), textures.end(), [](const wf::Texture* a, const wf::Texture* b) {
        return a->getPixelWidth() * a->getPixelHeight() > b->getPixelWidth() * b->getPixelHeight();
    });
    std::string lines;
    for (size_t i = 0; i < std::min(count, textures.size()); ++i) {
        const wf::Texture* t = textures[i];
        char line[256];
        std::snprintf(line, sizeof line, "    %5.1f MB  %4dx%-4d %s%s  %5.0f px away  %s\n",
                      t->getPixelWidth() * t->getPixelHeight() * 4 / 1048576.0, t->getPixelWidth(), t->getPixelHeight(),
                      t->holdsPixels() ? "pixels" : "      ", t->getRendererHandle() ? " copy" : "     ", t->awayBy(),
                      t->getName().empty() ? "(unnamed)" : t->getName().c_str());
        lines += line;
    }
    return lines;
}

// One frame's time and screens. The screen names are kept once each, and the list is
// reserved for the whole run, so that the benchmark's own records do not show up
// as the game's memory growing from one round trip to the next.
struct Frame {
    double ms;
    double cpuMs; // the main thread's own CPU time: what a busy machine's other work does not add
    const std::string* screenName;
    const std::string* lastName; // the screen the fade came from (fades only)
    long faults;                 // the main thread's page faults in the frame (minor and major)
    int fadeFrame;               // 1 for a fade's first frame, 2 for its second...; 0 outside fades
    bool fadeMiddle;             // the fade's frame that first draws the new screen
    const std::string& screen() const { return *screenName; }
    const std::string& last() const { return *lastName; }
};

class Journey {
public:
    Journey(bool window, bool draw, int trips, int decodeWorkers, bool everyTask, int width, int height,
            wf::WindowRenderer renderer)
        : window_(window), draw_(draw), decodeWorkers_(decodeWorkers), everyTask_(everyTask), width_(width),
          height_(height), renderer_(renderer) {
        // A round trip is about 1700 frames (every task: about 5000); written once now, so
        // the pages are resident from the start.
        frames_.resize(size_t(trips) * (everyTask ? 6000 : 2000) + 1000);
        frames_.clear();
    }

    bool start(const std::string& resources) {
        wf::EngineOptions options;
        options.headless = !window_;
        options.audio = wf::AudioMode::Silent;
        options.language = "en";
        options.resourceDirs = {resources};
        dataDir_ = "/tmp/wumblefold-journey-" + std::to_string(getpid());
        options.dataDir = dataDir_;
        options.decodeWorkers = decodeWorkers_;
        options.windowWidth = width_;
        options.windowHeight = height_;
        options.windowRenderer = renderer_;
        if (!wf::EngineHost::start(options, &app_)) return false;
        if (!window_ && draw_) {
            // Headless frames draw nothing; the benchmark draws every one, as a window would.
            offscreen_ = wf::SdlRenderer::createOffscreen(width_, height_);
            wf::Director::getInstance()->setRenderer(offscreen_.get());
        }
        return true;
    }

    void stop() {
        wf::Director::getInstance()->setRenderer(nullptr);
        wf::EngineHost::shutdown();
        offscreen_.reset();
        std::string command = "rm -rf '" + dataDir_ + "'";
        if (std::system(command.c_str()) != 0) std::fprintf(stderr, "journey: could not remove %s\n", dataDir_.c_str());
    }

    // One frame of 1/60 s, drawn, timed.
    void frame() {
        if (window_) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {}
        }
        const std::string before = runningScreen();
        wf::TransitionScene* fadeBefore = runningFade();
        const bool middleBefore = fadeBefore && fadeBefore->showsInScene();
        const bool census = wantCensus();
        if (census) startCensus();
        const long faults0 = threadFaults();
        const Clock::time_point t0 = Clock::now();
        const double cpu0 = threadCpuMs();
        if (offscreen_) offscreen_->beginFrame();
        wf::EngineHost::frame(1.0f / 60.0f);
        if (offscreen_) {
            const double workMs = msSince(t0);
            offscreen_->endFrame();
            offscreen_->uploadAhead(wf::uploadAheadBudget(workMs),
                                    wf::transitionFramesLeft()); // as the window host does
        }
        const double ms = msSince(t0);
        const double cpuMs = threadCpuMs() - cpu0;
        const long faults = threadFaults() - faults0;
        if (frames_.empty()) firstFrameAt_ = msSince(kProcessStart);
        wf::TransitionScene* fade = runningFade();
        const int fadeFrame = fade ? (frames_.empty() ? 1 : frames_.back().fadeFrame + 1) : 0;
        // The frame that swapped the scenes drew the new one (the swap is an action of the frame's update).
        const bool middle = fade ? fade->showsInScene() && !middleBefore : fadeBefore && !middleBefore;
        frames_.push_back({ms, cpuMs, &*names_.insert(runningScreen()).first, &*names_.insert(before).first, faults,
                           fadeFrame, middle});
        if (census) finishCensus();
        // Outside the timed part: what the pictures hold, and the resident memory, at their highest.
        const TextureBytes bytes = textureBytesNow();
        if (bytes.total() > peakTextures_.total()) {
            peakTextures_ = bytes;
            peakTexturesAt_ = frames_.size() - 1;
            peakTexturesList_ = largestTextures(12);
        }
        const double resident = residentMb();
        if (resident > peakResident_) {
            peakResident_ = resident;
            peakResidentAt_ = frames_.size() - 1;
            atPeakResident_ = holdingsNow();
            peakResidentList_ = largestTextures(12);
        }
        if (titleAt_ < 0 && runningScreen() == "Baby_Main_Screen") titleAt_ = msSince(kProcessStart);
    }
    void wait(double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) frame();
    }
    bool waitFor(const std::string& screen, double limit) {
        for (int i = 0; i < int(limit * 60) && runningScreen() != screen; ++i) frame();
        return runningScreen() == screen;
    }
    void tap(float x, float y) {
        wf::EngineHost::touchDown(0, {x, y});
        frame();
        wf::EngineHost::touchUp(0, {x, y});
        frame();
    }
    void drag(wf::Vec2 from, wf::Vec2 to, double seconds) {
        const int steps = int(seconds * 60 + 0.5);
        wf::EngineHost::touchDown(0, from);
        frame();
        for (int i = 1; i <= steps; ++i) {
            const float f = float(i) / float(steps);
            wf::EngineHost::touchMove(0, from + (to - from) * f);
            frame();
        }
        wf::EngineHost::touchUp(0, to);
        frame();
    }
    bool tapRoom(int room, wf::Vec2 offset) {
        wf::Scene* scene = wf::Director::getInstance()->getRunningScene();
        auto* map =
            scene && !scene->getChildren().empty() ? dynamic_cast<LevelScreen*>(scene->getChildren().front()) : nullptr;
        if (!map || !map->roomPictures[room]) return false;
        const wf::Vec2 p = map->roomPictures[room]->getPosition() + offset;
        tap(p.x, p.y);
        return true;
    }
    // The first shown sprite of `file` in the running scene, drawn order.
    static wf::Sprite* findPicture(wf::Node* node, const std::string& file) {
        if (!node || !node->isVisible()) return nullptr;
        auto* sprite = dynamic_cast<wf::Sprite*>(node);
        if (sprite && sprite->getTexture() && sprite->getTexture()->getName() == file) return sprite;
        for (wf::Node* child : node->getChildren())
            if (wf::Sprite* found = findPicture(child, file)) return found;
        return nullptr;
    }
    static bool centreOf(const std::string& file, wf::Vec2& centre) {
        wf::Sprite* sprite = findPicture(wf::Director::getInstance()->getRunningScene(), file);
        if (!sprite) return false;
        const wf::Size size = sprite->getContentSize();
        centre = sprite->convertToWorldSpace({size.width / 2, size.height / 2});
        return true;
    }
    bool tapPicture(const std::string& file) {
        wf::Vec2 centre;
        if (!centreOf(file, centre)) return false;
        tap(centre.x, centre.y);
        return true;
    }
    // Drags the map until `file` is near the window's middle, as a child scrolls it.
    bool bringIntoView(const std::string& file) {
        for (int i = 0; i < 12; ++i) {
            wf::Vec2 centre;
            if (!centreOf(file, centre)) return false;
            const float off = 384.0f - centre.y;
            if (std::fabs(off) < 120.0f) return true;
            const float by = std::clamp(off, -300.0f, 300.0f);
            drag({512.0f, 384.0f - by / 2}, {512.0f, 384.0f + by / 2}, 0.3);
            wait(0.3);
        }
        return false;
    }
    bool backTo(const std::string& screen) {
        for (int i = 0; i < 6 * 60 && runningScreen() != screen; ++i) {
            if (i % 30 == 29) wf::EngineHost::backKey();
            frame();
        }
        return runningScreen() == screen;
    }

    // Title -> map -> study task -> map -> living room task -> map -> title.
    bool roundTrip() {
        wait(2.2); // touches wake on the title
        tap(514, 263);
        if (!waitFor("LevelScreen", 4.0)) return fail("the map did not come");
        wait(5.5); // the descent from the sky
        if (!tapRoom(1, {300, 40}) || !waitFor("Phase1", 4.0)) return fail("the study's task did not open");
        wait(2.0);
        if (!backTo("LevelScreen")) return fail("no way back to the map from the study");
        wait(1.0);
        drag({512, 700}, {512, 100}, 0.5);
        wait(0.5);
        if (!tapRoom(2, {-320, -120}) || !waitFor("Phase2", 4.0)) return fail("the living room's task did not open");
        wait(2.0);
        if (!backTo("LevelScreen")) return fail("no way back to the map from the living room");
        wait(1.6);
        if (!backTo("Baby_Main_Screen")) return fail("no way back to the title");
        return true;
    }
    // Title -> map -> each room's first task from the map, its other three by Next, back
    // to the map -> title: every task's build and fade, with a few seconds of its opening.
    bool everyTaskTrip() {
        wait(2.2);
        tap(514, 263);
        if (!waitFor("LevelScreen", 4.0)) return fail("the map did not come");
        wait(5.5);
        for (int room = 1; room <= 3; ++room) {
            const std::string screen = "Phase" + std::to_string(room);
            if (!bringIntoView("Level" + std::to_string(room) + "_Dirty_Room.png")) return fail("a room stays away");
            if (!tapPicture(kFirstTaskOnTheMap[room]) || !waitFor(screen, 4.0)) return fail("a room did not open");
            wait(2.5);
            for (int task = 2; task <= 4; ++task) {
                tap(kNext.x, kNext.y); // the panel's Next
                if (!waitFor("(fade)", 2.0) || !waitFor(screen, 4.0)) return fail("Next did not open a task");
                wait(2.5);
            }
            if (!backTo("LevelScreen")) return fail("no way back to the map from a room");
            wait(1.6);
        }
        if (!backTo("Baby_Main_Screen")) return fail("no way back to the title");
        return true;
    }
    bool trip() { return everyTask_ ? everyTaskTrip() : roundTrip(); }

    // A census of the draws of the first settled map frame, room frame and fade frame of the
    // run: the map and the room two seconds after they settled, the fade ten frames in.
    bool wantCensus() const {
        if (frames_.empty() || !renderer()) return false;
        const Frame& last = frames_.back();
        if (last.fadeFrame == 10 && !censuses_.count("fade")) return true;
        if (last.fadeFrame > 0 || settledFrames() != 120) return false;
        return (last.screen() == "LevelScreen" && !censuses_.count("map")) ||
            (last.screen().rfind("Phase", 0) == 0 && !censuses_.count("room"));
    }
    // Frames since the running screen's fade ended.
    int settledFrames() const {
        int n = 0;
        for (auto it = frames_.rbegin(); it != frames_.rend() && it->fadeFrame == 0; ++it) ++n;
        return n;
    }
    wf::SdlRenderer* renderer() const { return offscreen_ ? offscreen_.get() : wf::EngineHost::renderer(); }
    void startCensus() {
        census_.draws.clear();
        renderer()->setCensus(&census_);
        CALLGRIND_START_INSTRUMENTATION;
        CALLGRIND_ZERO_STATS;
    }
    void finishCensus() {
        const Frame& f = frames_.back();
        const std::string kind = f.fadeFrame > 0 ? "fade" : f.screen() == "LevelScreen" ? "map" : "room";
        CALLGRIND_DUMP_STATS_AT((kind + " frame").c_str());
        CALLGRIND_STOP_INSTRUMENTATION;
        renderer()->setCensus(nullptr);
        const double window = double(renderer()->outputWidth()) * renderer()->outputHeight();
        std::map<std::string, std::pair<int, double>> byKind; // draws and windows' worth of pixels
        std::string large;
        for (const wf::DrawCensus::Draw& d : census_.draws) {
            auto& [count, windows] = byKind[wf::drawKindName(d.kind)];
            ++count;
            windows += d.pixels / window;
            if (d.pixels < window * 0.5) continue;
            char line[256];
            std::snprintf(line, sizeof line, "      %-9s %4.2f windows, alpha %3d  %s\n", wf::drawKindName(d.kind),
                          d.pixels / window, d.alpha, d.picture.empty() ? "(no picture)" : d.picture.c_str());
            large += line;
        }
        char head[256];
        std::snprintf(head, sizeof head, "  %s frame (%s, frame %zu): %zu draws,", kind.c_str(), f.screen().c_str(),
                      frames_.size() - 1, census_.draws.size());
        std::string text = head;
        for (const auto& [name, totals] : byKind) {
            char part[96];
            std::snprintf(part, sizeof part, " %d %s over %.2f windows", totals.first, name.c_str(), totals.second);
            text += part;
        }
        censuses_[kind] = text + "; half a window or more:\n" + large;
    }

    bool fail(const char* what) {
        std::fprintf(stderr, "journey: %s (running: %s)\n", what, runningScreen().c_str());
        return false;
    }

    // The worst frame after the first and the frames over 16.7 ms, by wall time or by CPU time.
    // Every scene change of the first round trip, each screen's first visit of the run: the
    // frame that builds the new screen (the fade's start) and the fade's first two frames,
    // by wall time and by the main thread's CPU time.
    void reportFirstSceneChanges() const {
        std::printf("first visits (the first round trip): build, the fade's first two frames and its middle "
                    "(the new screen's first draw), ms wall/CPU\n");
        for (size_t i = 1; i + 2 < frames_.size(); ++i) {
            if (frames_[i].fadeFrame != 1) continue;
            size_t end = i, middle = 0;
            for (; end < frames_.size() && frames_[end].fadeFrame > 0; ++end)
                if (frames_[end].fadeMiddle) middle = end;
            const std::string to = end < frames_.size() ? frames_[end].screen() : "?";
            std::printf("  %-16s -> %-16s", frames_[i].last().c_str(), to.c_str());
            for (size_t k = i - 1; k < i + 2; ++k) std::printf(" %5.1f/%4.1f", frames_[k].ms, frames_[k].cpuMs);
            if (middle > 0)
                std::printf("  middle (fade frame %d) %5.1f/%4.1f", frames_[middle].fadeFrame, frames_[middle].ms,
                            frames_[middle].cpuMs);
            std::printf("\n");
            if (to == "Baby_Main_Screen") break; // back at the title: the round trip is over
        }
    }

    // Every frame over 16.7 ms by wall or main-thread CPU time, one line each.
    void reportLateFrames() const {
        std::printf("every frame over 16.7 ms after the first (wall or CPU): frame, ms wall/CPU, page faults, where\n");
        for (size_t i = 1; i < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            if (f.ms <= 1000.0 / 60.0 && f.cpuMs <= 1000.0 / 60.0) continue;
            std::printf("  %6zu %6.1f/%5.1f %6ld  %s -> %s", i, f.ms, f.cpuMs, f.faults, f.last().c_str(),
                        f.screen().c_str());
            if (f.fadeFrame > 0) std::printf(", fade frame %d%s", f.fadeFrame, f.fadeMiddle ? " (its middle)" : "");
            std::printf("\n");
        }
    }

    void reportWorst(const char* by, double Frame::*time) const {
        double worst = 0;
        size_t worstAt = 0;
        std::map<std::string, int> overByScreen;
        int over = 0;
        for (size_t i = 1; i < frames_.size(); ++i) {
            if (frames_[i].*time > worst) {
                worst = frames_[i].*time;
                worstAt = i;
            }
            if (frames_[i].*time > 1000.0 / 60.0) {
                ++over;
                ++overByScreen[frames_[i].last() + " -> " + frames_[i].screen()];
            }
        }
        std::printf("worst frame after the first%s: %.1f ms (frame %zu, %s -> %s)\n", by, worst, worstAt,
                    frames_.empty() ? "" : frames_[worstAt].last().c_str(),
                    frames_.empty() ? "" : frames_[worstAt].screen().c_str());
        std::printf("frames over 16.7 ms after the first%s: %d\n", by, over);
        for (const auto& [where, count] : overByScreen) std::printf("  %4d  %s\n", count, where.c_str());
    }

    void report(const std::vector<Holdings>& afterTrips) const {
        std::string how = "headless, not drawn";
        if (window_) {
            how = SDL_GetHintBoolean(SDL_HINT_RENDER_VSYNC, SDL_TRUE) ? "window, vsync: times include the wait"
                                                                      : "window, no vsync";
            wf::SdlRenderer* renderer = wf::EngineHost::renderer();
            SDL_RendererInfo info{};
            if (renderer && SDL_GetRendererInfo(renderer->sdlRenderer(), &info) == 0)
                how += std::string(", drawn by SDL's ") + info.name + " renderer";
        } else if (draw_) {
            how = "headless, every frame drawn by the software renderer";
        }
        std::printf("journey (%s, %dx%d), %zu frames, %zu round trips\n", how.c_str(), width_, height_, frames_.size(),
                    afterTrips.size());
        std::printf("cold start: first frame shown at %.1f ms, the title's first frame at %.1f ms\n", firstFrameAt_,
                    titleAt_);
        std::printf("first frame: %.1f ms\n", frames_.empty() ? 0.0 : frames_[0].ms);
        reportWorst("", &Frame::ms);
        reportWorst(" (main thread's CPU time)", &Frame::cpuMs);
        // The first fade to the map: the build (when the fade starts) and its first frames drawn.
        for (size_t i = 1; i < frames_.size(); ++i) {
            if (frames_[i].screen() != "(fade)" || frames_[i].last() != "Baby_Main_Screen") continue;
            std::printf("map build and first draw (the fade's first frames):");
            double sum = 0;
            for (size_t k = i - 1; k < std::min(frames_.size(), i + 3); ++k) {
                std::printf(" %.1f", frames_[k].ms);
                sum += frames_[k].ms;
            }
            std::printf(" ms\n");
            break;
        }
        reportLateFrames();
        reportFirstSceneChanges();
        std::printf("draw census (draws by kind, pixels in windows' worth):\n");
        for (const char* kind : {"map", "room", "fade"}) {
            auto it = censuses_.find(kind);
            std::printf("%s",
                        it != censuses_.end() ? it->second.c_str()
                                              : ("  " + std::string(kind) + " frame: none\n").c_str());
        }
        std::printf("peak resident memory: %.1f MB\n", peakResidentMb());
        auto at = [this](size_t i) {
            return frames_.empty() ? std::string() : frames_[i].last() + " -> " + frames_[i].screen();
        };
        const Holdings& p = atPeakResident_;
        std::printf(
            "highest resident memory seen after a frame: %.1f MB (frame %zu, %s): %.1f MB anonymous + %.1f MB "
            "files; heap %.1f MB in use + %.1f MB free; pictures %.1f MB pixels + %.1f MB copies, the largest:\n%s",
            peakResident_, peakResidentAt_, at(peakResidentAt_).c_str(), p.anonymousMb, p.filesMb, p.heapMb,
            p.heapFreeMb, p.pictures.pixels / 1048576.0, p.pictures.copies / 1048576.0, peakResidentList_.c_str());
        std::printf("most picture memory: %.1f MB pixels + %.1f MB copies (frame %zu, %s), the largest:\n%s",
                    peakTextures_.pixels / 1048576.0, peakTextures_.copies / 1048576.0, peakTexturesAt_,
                    at(peakTexturesAt_).c_str(), peakTexturesList_.c_str());
        std::printf("resident memory after each round trip (MB):");
        for (const Holdings& h : afterTrips) std::printf(" %.1f", h.residentMb);
        std::printf("\nafter each round trip: resident (anonymous + files), heap in use + free, pictures (pixels + "
                    "copies), objects, textures (cached), skeleton files\n");
        for (const Holdings& h : afterTrips)
            std::printf("  %6.1f MB (%5.1f + %5.1f)  %5.1f + %4.1f MB  %4.1f + %4.1f MB  %6ld  %4d (%d)  %d\n",
                        h.residentMb, h.anonymousMb, h.filesMb, h.heapMb, h.heapFreeMb, h.pictures.pixels / 1048576.0,
                        h.pictures.copies / 1048576.0, h.objects, h.textures, h.cachedTextures, h.skeletons);
    }

private:
    bool window_, draw_;
    int decodeWorkers_;
    bool everyTask_;
    int width_, height_; // the window's (or the offscreen surface's) pixels
    wf::WindowRenderer renderer_ = wf::WindowRenderer::Auto;
    GameApp app_;
    std::unique_ptr<wf::SdlRenderer> offscreen_;
    std::string dataDir_;
    std::vector<Frame> frames_;
    std::set<std::string> names_;
    wf::DrawCensus census_;
    std::map<std::string, std::string> censuses_; // "map", "room", "fade": the census's lines
    double firstFrameAt_ = -1, titleAt_ = -1;
    TextureBytes peakTextures_;
    Holdings atPeakResident_{};
    std::string peakResidentList_;
    size_t peakTexturesAt_ = 0, peakResidentAt_ = 0;
    std::string peakTexturesList_;
    double peakResident_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    bool window = false, draw = true, vsync = false, everyTask = false;
    int decodeWorkers = -1;
    int trips = 10;
    int width = 1024, height = 768;
    wf::WindowRenderer renderer = wf::WindowRenderer::Auto;
    std::string resources = WF_BENCH_RESOURCE_DIR;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--window")) window = true;
        else if (!std::strcmp(argv[i], "--vsync")) vsync = true;
        else if (!std::strcmp(argv[i], "--every-task")) everyTask = true;
        else if (!std::strcmp(argv[i], "--no-draw")) draw = false;
        else if (!std::strcmp(argv[i], "--decode-workers") && i + 1 < argc) decodeWorkers = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--round-trips") && i + 1 < argc) trips = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--resources") && i + 1 < argc) resources = argv[++i];
        else if (!std::strcmp(argv[i], "--renderer") && i + 1 < argc && wf::parseWindowRenderer(argv[i + 1], renderer))
            ++i;
        else if (!std::strcmp(argv[i], "--size") && i + 1 < argc &&
                 std::sscanf(argv[++i], "%dx%d", &width, &height) == 2 && width >= 64 && height >= 64 &&
                 width <= 8192 && height <= 8192) {
        } else {
            std::fprintf(stderr,
                         "usage: %s [--window [--vsync] | --no-draw] [--every-task] [--round-trips N] "
                         "[--decode-workers N] [--size WxH] [--renderer auto|accelerated|software] [--resources DIR]\n",
                         argv[0]);
            return 2;
        }
    }
    wf::setLogToStderr(false);
    if (window && !vsync) SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0"); // a frame's time is its work
    Journey journey(window, draw, trips, decodeWorkers, everyTask, width, height, renderer);
    if (!journey.start(resources)) {
        std::fprintf(stderr, "journey: the engine did not start%s\n", window ? " (is there a display?)" : "");
        return 1;
    }
    // Start-up: the splash, then the title.
    if (!journey.waitFor("Baby_Main_Screen", 5.0)) {
        journey.fail("the title did not come");
        journey.stop();
        return 1;
    }
    std::vector<Holdings> afterTrips;
    bool ok = true;
    for (int i = 0; i < trips && ok; ++i) {
        ok = journey.trip();
        afterTrips.push_back(holdingsNow());
    }
    if (ok) journey.report(afterTrips);
    journey.stop();
    return ok ? 0 : 1;
}
