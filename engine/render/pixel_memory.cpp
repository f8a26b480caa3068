// Pixel buffers: large ones mapped on their own (given back to the system when
// freed, whichever thread made them), small ones from the heap.
#include "engine/render/pixel_memory.h"

#include <cstdlib>

#include <sys/mman.h>

namespace wf {

void* allocatePixels(size_t bytes) {
    if (bytes < kPixelMappingMinBytes) {
        if (void* p = std::malloc(bytes ? bytes : 1)) return p;
        throw std::bad_alloc();
    }
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    return p;
}

void freePixels(void* pointer, size_t bytes) {
    if (!pointer) return;
    if (bytes < kPixelMappingMinBytes) std::free(pointer);
    else munmap(pointer, bytes);
}

} // namespace wf
