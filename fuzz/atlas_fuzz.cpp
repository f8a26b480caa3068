// Fuzz target: the atlas text reader on arbitrary bytes; every region it
// accepts must lie on a page it read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/skeleton/atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wf::Atlas atlas;
    std::string error;
    if (!atlas.parse(std::string(reinterpret_cast<const char*>(data), size), error)) return 0;
    for (const wf::AtlasRegion& region : atlas.regions()) {
        if (region.page < 0 || size_t(region.page) >= atlas.pages().size()) std::abort();
        (void)atlas.findRegion(region.name);
    }
    return 0;
}
