// Pictures ahead of a screen. A tap that opens a screen is answered a second
// later (the press plays, then the round fade starts), and the new screen shows
// only from the middle of its fade: its pictures can decode on the pool all that
// while, instead of from its build. Which pictures a screen needs is learnt from
// the screen itself: every picture looked up from the start of its build until it
// has settled (its fade over) is remembered under the screen's name, and the next
// tap that opens it queues exactly those. Before a screen is first built in a run,
// the list the game ships for it (expect) stands in. Queuing early changes nothing
// that is drawn, traced or dumped: the pictures are the same, and a picture drawn
// before its pixels are ready still waits for them.
#pragma once

#include <string>
#include <vector>

namespace wf {

class PicturePrefetch {
public:
    // From now until the next screen settles, the pictures looked up belong to `screen`
    // (what it used the time before is forgotten).
    static void noteBuildOf(const std::string& screen);
    // What `screen` is expected to look up, before its first build in this run (the
    // game's shipped lists): queued as a learnt list would be, until a build of the
    // screen is noted, which replaces it.
    static void expect(const std::string& screen, const std::vector<std::string>& files);
    // The running screen has settled (its fade is over): noting stops.
    static void screenSettled();
    // A picture was looked up by name (the texture cache calls this).
    static void pictureLookedUp(const std::string& file);
    // Queues the pictures `screen` used the last time it was built for decoding, now.
    // A file that is missing or cannot be read is passed over without a word: the
    // screen's own lookup says so, at the moment it always has.
    static void prefetch(const std::string& screen);
    // The screen whose build is being noted now ("" when none).
    static const std::string& screenBeingNoted();
    // The pictures remembered for `screen`, in the order they were first looked up.
    static std::vector<std::string> picturesOf(const std::string& screen);
    // Forgets every screen (the engine stops).
    static void forgetAll();
};

} // namespace wf
