// Decodes the game's MP3 files the way its mixer does (gapless: the encoder's
// delay and padding removed) by running `lame --decode`, so lengths and the
// loop seams are measured on exactly the samples a player hears.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace wfres {

struct DecodedSound {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples; // interleaved, -1..1

    double seconds() const { return rate && channels ? double(samples.size()) / channels / rate : 0.0; }
    // Peak level of all channels in dBFS (-inf for silence).
    double peakDb() const;
    // The samples of one channel (0 is the left of a stereo file).
    std::vector<float> channel(int index) const;
};

// Decodes an MP3 file; nullopt when lame fails or its output is not a 16-bit WAV.
std::optional<DecodedSound> decodeMp3(const std::string& path);

} // namespace wfres
