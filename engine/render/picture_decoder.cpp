// The decoding pool and libspng. Jobs wait in one queue in the order they were
// asked for; a job taken by the main thread before a worker reached it is simply
// skipped by the worker.
#include "engine/render/picture_decoder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <thread>

#include <spng.h>
#include <zlib.h>

#include "engine/base/log.h"

namespace wf {

namespace {

// PNG stores its numbers high byte first, so the value is built by shifts, the same on any
// machine: 00 00 04 00 gives 1024.
uint32_t bigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

struct Pool {
    std::mutex mutex;
    std::condition_variable wake;
    // Weak pointers: a job whose holders have all dropped it is freed without being decoded, and
    // its entry here locks to null.
    std::deque<std::weak_ptr<PictureJob>> queue;
    std::vector<std::thread> threads;
    bool stopping = false;
    int wanted = -1; // -1: the default

    ~Pool() { stop(); }

    void run() {
        for (;;) {
            std::shared_ptr<PictureJob> job;
            {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait(lock, [this] { return stopping || !queue.empty(); });
                if (stopping) return;
                job = queue.front().lock();
                queue.pop_front();
            }
            // Run outside the lock, so other workers can take jobs and submit can queue more while
            // this one decodes.
            if (job) job->runIfQueued();
        }
    }
    // Waits for a decode in progress to end, but leaves queued jobs undone; their holders can
    // still decode them through take().
    void stop() {
        {
            // Set under the lock, or a worker that had just found nothing to do could miss the
            // wake-up and the join would never return. The lock must be released again before
            // joining, since workers need it to leave their wait.
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        for (std::thread& t : threads) t.join();
        threads.clear();
        std::lock_guard<std::mutex> lock(mutex);
        // Cleared so that the next submit can start workers again.
        stopping = false;
        queue.clear();
    }
    int count() const {
        if (wanted >= 0) return wanted;
        const int cores = int(std::thread::hardware_concurrency());
        // 8 cores give 3 workers, 2 give 1; an unknown count, reported as 0, also gives 1.
        return std::clamp(cores - 1, 1, 3);
    }
    // Called with the mutex held; the new threads block on it until the caller has queued its job.
    void startIfNeeded() {
        if (!threads.empty()) return;
        for (int i = 0; i < count(); ++i) threads.emplace_back([this] { run(); });
    }
};

Pool& pool() {
    static Pool p;
    return p;
}

} // namespace

bool readDeclaredPngSize(const std::vector<uint8_t>& bytes, uint32_t& width, uint32_t& height) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes are the signature (8), the chunk's length and type (4 each), then width and height
    // (4 each).
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return false;
    width = bigEndian32(bytes.data() + 16);
    height = bigEndian32(bytes.data() + 20);
    return true;
}

bool readPngSize(const std::vector<uint8_t>& bytes, int& width, int& height) {
    uint32_t w = 0, h = 0;
    if (!readDeclaredPngSize(bytes, w, h)) return false;
    // Compared while still unsigned: a declared 0x80000000 would turn negative as an int and pass
    // an upper limit. On false the caller's width and height stay untouched.
    if (w == 0 || h == 0 || w > uint32_t(kMaxPictureSide) || h > uint32_t(kMaxPictureSide)) return false;
    width = int(w);
    height = int(h);
    return true;
}

void readPngDesignSize(const std::vector<uint8_t>& bytes, const std::string& file, int pixelWidth, int pixelHeight,
                       int& width, int& height) {
    width = pixelWidth;
    height = pixelHeight;
    const size_t keyLength = std::strlen(kDesignSizeKeyword);
    size_t at = 8; // after the signature
    // 12 is what a chunk takes besides its data: length, type and checksum, 4 bytes each.
    while (at + 12 <= bytes.size()) {
        const size_t length = bigEndian32(bytes.data() + at);
        // Subtracting from the size, which the loop condition keeps from wrapping, avoids a sum
        // that a huge length could overflow.
        if (length > bytes.size() - at - 12) return;
        const uint8_t* type = bytes.data() + at + 4;
        if (std::memcmp(type, "IDAT", 4) == 0) return; // text chunks of interest come before the pixels
        const char* text = reinterpret_cast<const char*>(type + 4);
        if (std::memcmp(type, "tEXt", 4) == 0 && length > keyLength && text[keyLength] == '\0' &&
            std::memcmp(text, kDesignSizeKeyword, keyLength) == 0) {
            const std::string value(text + keyLength + 1, length - keyLength - 1);
            int w = 0, h = 0, used = 0;
            // %n tells how far the scan got, so the text must be used up: "512 384" scans 7 of 7
            // characters and is taken, while "512 384 px" stops at 7 of 10 and is refused.
            if (std::sscanf(value.c_str(), "%d %d%n", &w, &h, &used) == 2 && size_t(used) == value.size() && w > 0 &&
                h > 0 && w <= kMaxPictureSide && h <= kMaxPictureSide) {
                width = w;
                height = h;
            } else {
                log("picture %s: design size \"%s\" unreadable, laid out at its pixel size %dx%d", file.c_str(),
                    value.c_str(), pixelWidth, pixelHeight);
            }
            return;
        }
        at += length + 12;
    }
}

bool pngChunksIntact(const std::vector<uint8_t>& bytes) {
    size_t at = 8; // after the signature
    while (at + 12 <= bytes.size()) {
        const size_t length = bigEndian32(bytes.data() + at);
        if (length > bytes.size() - at - 12) return false; // cut short
        const uint8_t* type = bytes.data() + at + 4;
        // The checksum covers the type as well as the data, hence length + 4, but not the length
        // field.
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), type, uInt(length + 4));
        if (crc != bigEndian32(type + 4 + length)) return false;
        if (std::memcmp(type, "IEND", 4) == 0) return true;
        at += length + 12;
    }
    return false; // no end chunk
}

Image decodePng(const uint8_t* data, size_t size, Image buffer) {
    Image image;
    spng_ctx* ctx = spng_ctx_new(0);
    if (!ctx) return image;
    spng_ihdr ihdr{};
    size_t bytes = 0;
    // The sizes are checked before any pixel memory is taken, and the byte count must be exactly
    // width * height * 4, which the rest of Image relies on.
    if (spng_set_png_buffer(ctx, data, size) == 0 && spng_get_ihdr(ctx, &ihdr) == 0 && ihdr.width > 0 &&
        ihdr.height > 0 && ihdr.width <= uint32_t(kMaxPictureSide) && ihdr.height <= uint32_t(kMaxPictureSide) &&
        spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &bytes) == 0 && bytes == size_t(ihdr.width) * ihdr.height * 4) {
        if (buffer.pixels.size() == bytes) image.pixels = std::move(buffer.pixels);
        else image.pixels.resize(bytes); // large ones: a mapping of their own (pixel_memory.h)
        // Width and height are set only after success, so a half-decoded picture is never
        // returned.
        if (spng_decode_image(ctx, image.pixels.data(), bytes, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) == 0) {
            image.width = int(ihdr.width);
            image.height = int(ihdr.height);
        } else {
            image = Image();
        }
    }
    spng_ctx_free(ctx);
    return image;
}

PictureJob::PictureJob(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {
    int width = 0, height = 0;
    // A bad header leaves the buffer empty, and decodePng then refuses the data; larger pictures
    // get their pixels in decodePng.
    if (readPngSize(bytes_, width, height) && size_t(width) * height * 4 < kPixelMappingMinBytes)
        buffer_.pixels.resize(size_t(width) * height * 4);
}

// Only one thread can win this, and the winner alone touches bytes_ and buffer_ afterwards, which
// is why decodeAndFinish uses them without the lock.
bool PictureJob::claim() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (status_ != Status::Queued) return false;
    status_ = Status::Decoding;
    return true;
}

void PictureJob::decodeAndFinish() {
    DecodedPicture decoded;
    decoded.image = decodePng(bytes_.data(), bytes_.size(), std::move(buffer_));
    decoded.alphaMap = AlphaMap::of(decoded.image);
    // Swapping with an empty vector releases the memory, where clear() would keep the capacity.
    std::vector<uint8_t>().swap(bytes_); // the file's bytes are not needed any more
    {
        // Result and status change under one lock, so whoever sees Done also sees the whole
        // result.
        std::lock_guard<std::mutex> lock(mutex_);
        result_ = std::move(decoded);
        status_ = Status::Done;
    }
    finished_.notify_all();
}

void PictureJob::runIfQueued() {
    if (claim()) decodeAndFinish();
}

bool PictureJob::isDone() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return status_ == Status::Done;
}

bool PictureJob::failed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return status_ == Status::Done && result_.image.empty();
}

// If this thread wins the claim, the wait below returns at once. The result is moved out, so a job
// is to be taken once.
DecodedPicture PictureJob::take() {
    if (claim()) decodeAndFinish();
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [this] { return status_ == Status::Done; });
    return std::move(result_);
}

void PictureDecoder::setWorkers(int count) {
    Pool& p = pool();
    // The old threads must be gone before the count changes, as startIfNeeded starts none while
    // some exist; the new number starts at the next submit.
    p.stop();
    p.wanted = std::max(0, count);
}

int PictureDecoder::workers() { return pool().count(); }

std::shared_ptr<PictureJob> PictureDecoder::submit(std::vector<uint8_t> bytes) {
    auto job = std::make_shared<PictureJob>(std::move(bytes));
    Pool& p = pool();
    if (p.count() == 0) return job; // decoded by whoever needs it first
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        p.startIfNeeded();
        p.queue.push_back(job);
    }
    p.wake.notify_one();
    return job;
}

void PictureDecoder::shutdown() { pool().stop(); }

} // namespace wf
