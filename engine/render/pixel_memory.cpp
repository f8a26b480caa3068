// Pixel buffers: large ones mapped on their own (given back to the system when
// freed, whichever thread made them), small ones from the heap.
#include "engine/render/pixel_memory.h"

#include <algorithm>
#include <cstdlib>

#include <sys/mman.h>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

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

void discardPixelsFront(void* pointer, size_t bufferBytes, size_t bytes) {
    if (!pointer || bufferBytes < kPixelMappingMinBytes) return;
    static const size_t page = size_t(sysconf(_SC_PAGESIZE));
    const size_t whole = std::min(bytes, bufferBytes) / page * page; // a mapping starts on a page
    if (whole) madvise(pointer, whole, MADV_DONTNEED);
}

void returnFreeHeapToSystem() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace wf
