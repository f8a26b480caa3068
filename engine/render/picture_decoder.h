// Picture decoding off the main thread. A scene asks for its pictures while it
// is built; their size comes at once from the PNG header, and a small pool of
// worker threads decodes the pixels (with libspng, straight into the picture's
// own buffer) while the previous scene still plays its fade. Whoever needs the
// pixels first waits for them, or decodes them itself if no worker has begun:
// what is drawn never depends on how far the workers got, so headless runs stay
// byte-identical for any number of workers.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/render/alpha_map.h"
#include "engine/render/image.h"

namespace wf {

// The largest width and height of a picture the game takes; a larger one is refused
// from its header, before any pixel memory is taken.
constexpr int kMaxPictureSide = 16384;

// The width and height a PNG's header declares, whatever they are (false when the
// bytes do not begin as a PNG: signature and header chunk). Reads the first 24 bytes.
bool readDeclaredPngSize(const std::vector<uint8_t>& bytes, uint32_t& width, uint32_t& height);
// Width and height from a PNG's header (false when the bytes are no PNG or the size is
// none a picture has: 0, or over kMaxPictureSide). Cheap: reads only the first 24 bytes.
bool readPngSize(const std::vector<uint8_t>& bytes, int& width, int& height);
// The keyword of the text chunk in which a picture rendered smaller than its drawing
// keeps the size it is laid out at (resources/pictures/tools/render.py), "WIDTH HEIGHT".
constexpr const char* kDesignSizeKeyword = "wf-design-size";
// The size a picture is laid out at: the one its design-size chunk records, else its
// pixel size. A chunk that is not two sizes a picture may have is logged (naming `file`)
// and the pixel size is taken. Reads the chunks up to the first image data.
void readPngDesignSize(const std::vector<uint8_t>& bytes, const std::string& file, int pixelWidth, int pixelHeight,
                       int& width, int& height);
// True when every chunk of a PNG is whole and matches its checksum, up to its end chunk:
// a file cut short or damaged is found at lookup, before its pixels are decoded (on a
// worker, at a time no trace may depend on). Cheap next to decoding: one CRC pass.
bool pngChunksIntact(const std::vector<uint8_t>& bytes);
// Decodes a PNG into RGBA, straight alpha, rows from the top. Empty on failure.
// `buffer`, when its pixels are already of the picture's size, is decoded into.
Image decodePng(const uint8_t* data, size_t size, Image buffer = Image());

// A decoded picture and the map of its clear tiles, made together where it was decoded.
struct DecodedPicture {
    Image image; // empty when the data is corrupt
    AlphaMap alphaMap;
};

// One picture being decoded.
class PictureJob {
public:
    // Made on the thread that asks for the picture (see buffer_).
    explicit PictureJob(std::vector<uint8_t> bytes);
    // The picture: decoded here if no worker has begun, else waited for.
    DecodedPicture take();
    // Run by a worker: decodes unless someone else already is.
    void runIfQueued();
    bool isDone() const;
    // Done, and the data would not decode.
    bool failed() const;

private:
    enum class Status { Queued, Decoding, Done };
    bool claim();           // Queued -> Decoding; false when someone else has it
    void decodeAndFinish(); // by whoever claimed it
    std::vector<uint8_t> bytes_;
    // A small picture's pixels, made with the job: from a worker they would come from
    // that worker's own heap, among its scratch buffers, and stay there as long as the
    // scene shows them; every scene's leftovers then spread that heap a little further.
    Image buffer_;
    mutable std::mutex mutex_;
    std::condition_variable finished_;
    Status status_ = Status::Queued;
    DecodedPicture result_;
};

class PictureDecoder {
public:
    // Worker threads from now on (0: every picture is decoded when first needed, on
    // the thread that needs it). Default: a few, fewer than the cores.
    static void setWorkers(int count);
    static int workers();
    // Queues a PNG for decoding.
    static std::shared_ptr<PictureJob> submit(std::vector<uint8_t> bytes);
    // Stops the workers (queued jobs are left to whoever takes them).
    static void shutdown();
};

} // namespace wf
