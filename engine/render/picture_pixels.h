// A picture's CPU pixels through their life: on their way from the decoder
// (picture_decoder.h), held, given back once the renderer has its copy (a band
// of rows at a time while a large copy is made across frames), read again from
// the file when they are asked for after that, and the stand-in for good when
// the file's data would not decode. The texture that owns them (texture.h) is
// what the renderer draws; this is only where its pixels are.
#pragma once

#include <memory>
#include <string>

#include "engine/render/alpha_map.h"
#include "engine/render/image.h"

namespace wf {

class PictureJob;

class PicturePixels {
public:
    // Pixels held from the start (pictures drawn by the engine, or of another format).
    explicit PicturePixels(Image image = Image()) : image_(std::move(image)) {}
    // Pixels that `job` decodes, of the size the file's header promised.
    PicturePixels(std::shared_ptr<PictureJob> job, int width, int height)
        : job_(std::move(job)), width_(width), height_(height) {}

    // The pixels come from the file `name` (a texture cache's picture): they may be let
    // go once copied, and read again from there.
    void setFile(const std::string& name, int width, int height);
    // The pixels, waiting for the decoder if need be, or read again from the file after
    // they were let go. When the file's data turned out corrupt, the stand-in of the
    // promised size (Image::standIn), and a log line once per name in a run.
    const Image& get();
    // The pixels for a copy being made band by band, whose first `copiedRows` rows are
    // made: those rows may have been let go already (letRowsGo); the rest are as get() gives.
    const Image& forCopy(int copiedRows);
    // The pixels to change in place (pictures drawn into by the engine).
    Image& toChange() { return const_cast<Image&>(get()); }

    // True once the pixels are there without waiting.
    bool ready() const;
    // True when the decoder has finished and found the data corrupt, before anyone took the result.
    bool decodeFailed() const;
    // Decodes here if no decoding worker has begun (returns at once if one has).
    void decodeHereIfQueued();
    // True while the pixels are held (or on their way).
    bool held() const { return !released_; }
    // The pixels are drawn into a canvas, pixel by pixel: they stay from now on.
    void keep() { keep_ = true; }
    // The renderer's copy holds them whole, or nothing needs them for now: pixels from a
    // file go (get() reads them again), and a decoding not yet taken is given up (what the
    // pool made of it goes with the job; the alpha map then comes with the next read).
    void letGo();
    // True when the pixels come from a file and may be let go (not kept for a canvas, not
    // the stand-in of a file that would not decode).
    bool mayLetGo() const { return fromFile_ && !keep_ && !standIn_; }
    // The renderer's copy holds the first `copiedRows` rows: pixels from a file give the
    // memory of those rows back now, while the rest is still being copied.
    void letRowsGo(int copiedRows);
    // Pixels from a file that were let go are read and queued to the decoding pool again,
    // so that whoever needs them next need not read and decode them itself. Nothing
    // when they are held, or the file cannot be read (get() then says so).
    void decodeAgain();
    // The coarse map of the pixels' alpha (pictures from files only, once their pixels came).
    const AlphaMap& alphaMap() const { return alphaMap_; }
    // Forgets which files would not decode (each is logged once until then).
    static void forgetUndecodable();

private:
    Image image_;
    std::shared_ptr<PictureJob> job_; // set until the pixels have been taken
    AlphaMap alphaMap_;
    std::string name_;           // the file, for reading again and for the log
    int width_ = 0, height_ = 0; // the size promised before the pixels came
    bool fromFile_ = false;
    bool keep_ = false;
    bool released_ = false; // let go after a whole copy
    bool standIn_ = false;  // the data would not decode: the stand-in is shown, for good
    int rowsLetGo_ = 0;     // rows from the top whose memory went back (letRowsGo)
};

} // namespace wf
