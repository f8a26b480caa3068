// Memory for picture pixels. A picture's pixels are large and come and go with
// the scenes (decoded on a worker, freed on the main thread after upload or at a
// scene change); each large buffer is mapped on its own, so that its memory goes
// back to the system the moment it is freed. Everything else keeps the C
// library's allocator untouched: raising its mapping threshold for all
// allocations made every large temporary of SDL's software renderer a fresh,
// zeroed mapping, several per frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

namespace wf {

// Buffers from this size on get a mapping of their own; smaller ones come from the heap.
constexpr size_t kPixelMappingMinBytes = 64 * 1024;

void* allocatePixels(size_t bytes);
void freePixels(void* pointer, size_t bytes);
// Gives the memory of the first `bytes` of a buffer of `bufferBytes` back to the system
// (whole pages only) while the buffer stays: they read as zero from then on. Buffers
// from the heap are left as they are.
void discardPixelsFront(void* pointer, size_t bufferBytes, size_t bytes);

// Gives the memory the C library's heap holds free back to the system (glibc only;
// elsewhere nothing): after a scene's renderer copies go, which the graphics driver
// made on the heap, the heap would otherwise keep their pages.
void returnFreeHeapToSystem();

template <typename T>
struct PixelAllocator {
    using value_type = T;
    PixelAllocator() = default;
    template <typename U>
    PixelAllocator(const PixelAllocator<U>&) {}
    T* allocate(size_t count) { return static_cast<T*>(allocatePixels(count * sizeof(T))); }
    void deallocate(T* pointer, size_t count) { freePixels(pointer, count * sizeof(T)); }
    template <typename U>
    bool operator==(const PixelAllocator<U>&) const {
        return true;
    }
};

} // namespace wf
