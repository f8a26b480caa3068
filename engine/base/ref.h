// Intrusive reference counting for nodes, actions and textures.
//
// Objects start with one reference. `autorelease()` hands that reference to the
// frame's autorelease pool, which releases it at the end of the frame; a parent
// that adds a child retains it, so a created-and-added node lives as long as
// its parent holds it. Factories (`create`) return autoreleased objects. A
// factory returns nullptr only where its comment says when; every other one
// always gives an object (a missing file gives a stand-in or an empty node), and
// callers need no null check for it.
#pragma once

#include <utility>

namespace wf {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { ++refCount_; }
    // Deletes the object when the last reference goes.
    void release();
    // Queues one release for the end of the current frame. Returns this.
    Ref* autorelease();
    unsigned getReferenceCount() const { return refCount_; }
    // Objects alive now, of every kind (nodes, actions, textures): what a scene
    // leaves behind once it is gone shows here.
    static long liveCount();

protected:
    Ref();
    // Runs while the object is still whole, just before the last release deletes
    // it (nodes stop their actions and timers here, so that an action's stop()
    // still sees a complete target).
    virtual void willDestroy() {}

private:
    unsigned refCount_ = 1;
};

// The pool drained by the director at the end of every frame (and by tests).
class AutoreleasePool {
public:
    static void add(Ref* object);
    // Releases everything queued so far, once per queued entry.
    static void drain();
};

// Owning smart pointer over a Ref (retains on copy, releases on destruction).
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : p_(o.p_) {
        if (p_) p_->retain();
    }
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() {
        if (p_) p_->release();
    }
    RefPtr& operator=(RefPtr o) {
        std::swap(p_, o.p_);
        return *this;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() {
        if (p_) p_->release();
        p_ = nullptr;
    }

private:
    T* p_ = nullptr;
};

// Helper for factories: constructs T, runs its init(args...), autoreleases it,
// or deletes it and returns nullptr when init fails.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new T();
    if (object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

} // namespace wf
