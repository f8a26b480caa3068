// Fuzz target: the shipped list of what each screen looks up on its first
// visit, read from arbitrary bytes for both window shapes; what it hands the
// engine is forgotten after each input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/log.h"
#include "engine/skeleton/skeleton.h"
#include "engine/render/picture_prefetch.h"
#include "game/screens/first_visits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wf::setLogToStderr(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (bool wide : {false, true}) {
        expectFirstVisitsFrom(text, "fuzz", wide);
        (void)wf::PicturePrefetch::picturesOf("Baby_Main_Screen");
        wf::PicturePrefetch::forgetAll();
        wf::SkeletonAnimation::forgetScreens();
    }
    return 0;
}
