#include "engine/render/picture_pixels.h"

#include <unordered_set>

#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/render/picture_decoder.h"
#include "engine/render/pixel_memory.h"

namespace wf {

namespace {

// Files whose data turned out not to decode, logged once each in a run.
std::unordered_set<std::string>& undecodable() {
    static std::unordered_set<std::string> names;
    return names;
}

} // namespace

void PicturePixels::forgetUndecodable() { undecodable().clear(); }

void PicturePixels::setFile(const std::string& name, int width, int height) {
    name_ = name;
    width_ = width;
    height_ = height;
    fromFile_ = true;
}

const Image& PicturePixels::get() {
    if (!job_ && !released_ && rowsLetGo_ == 0) return image_;
    Image image;
    if (job_) {
        DecodedPicture decoded = job_->take();
        image = std::move(decoded.image);
        alphaMap_ = std::move(decoded.alphaMap);
        job_.reset();
    } else {
        image = Image::load(name_); // logs a file that went missing
        released_ = false;
        rowsLetGo_ = 0;
    }
    // The header promised this size; pixels of another size (or none) would be read out of
    // bounds. Data that will not decode behind a good header shows the stand-in over the
    // header's size, which the scene was laid out by. Said here, on the thread that needs
    // the pixels, once per name: never at a moment a worker chose.
    if (image.width != width_ || image.height != height_) {
        if (undecodable().insert(name_).second) log("Image: cannot decode %s", name_.c_str());
        image = Image::standIn(width_, height_);
        standIn_ = true;
        alphaMap_ = AlphaMap();
    }
    image_ = std::move(image);
    // Pictures read without the pool (other formats) are mapped here, once.
    if (fromFile_ && !standIn_ && alphaMap_.empty()) alphaMap_ = AlphaMap::of(image_);
    return image_;
}

const Image& PicturePixels::forCopy(int copiedRows) {
    if (!job_ && !released_ && rowsLetGo_ <= copiedRows) return image_;
    return get();
}

bool PicturePixels::ready() const { return !job_ || job_->isDone(); }

bool PicturePixels::decodeFailed() const { return job_ && job_->failed(); }

void PicturePixels::decodeHereIfQueued() {
    if (job_) job_->runIfQueued();
}

void PicturePixels::letGo() {
    if (!mayLetGo() || released_) return;
    job_.reset(); // a worker that has not begun it passes it by
    image_ = Image();
    released_ = true;
    rowsLetGo_ = 0;
}

void PicturePixels::decodeAgain() {
    if (!released_ || job_ || !fromFile_) return;
    auto bytes = Files::readBytes(name_);
    if (!bytes) return;
    job_ = PictureDecoder::submit(std::move(*bytes));
    released_ = false;
    rowsLetGo_ = 0;
}

void PicturePixels::letRowsGo(int copiedRows) {
    if (!mayLetGo() || job_ || released_ || copiedRows <= rowsLetGo_ || image_.empty()) return;
    discardPixelsFront(image_.pixels.data(), image_.pixels.size(), size_t(copiedRows) * image_.width * 4);
    rowsLetGo_ = copiedRows;
}

} // namespace wf
