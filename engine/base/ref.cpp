// Reference counts and the frame's autorelease pool.
//
// The pool is a plain list of pending releases; the director drains it at the
// end of every frame. Draining keeps going until the list is empty, because a
// release may delete an object whose destructor autoreleases something else.
#include "engine/base/ref.h"

#include <atomic>
#include <vector>

namespace wf {

namespace {
std::atomic<long> live{0};

std::vector<Ref*>& pool() {
    static std::vector<Ref*> entries;
    return entries;
}
} // namespace

Ref::Ref() { live.fetch_add(1, std::memory_order_relaxed); }

Ref::~Ref() { live.fetch_sub(1, std::memory_order_relaxed); }

long Ref::liveCount() { return live.load(std::memory_order_relaxed); }

void Ref::release() {
    if (refCount_ == 1) willDestroy();
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

void AutoreleasePool::add(Ref* object) {
    if (object) pool().push_back(object);
}

void AutoreleasePool::drain() {
    static std::vector<Ref*> draining;
    while (!pool().empty()) {
        draining.swap(pool());
        for (Ref* object : draining) object->release();
        draining.clear();
    }
}

} // namespace wf
