// Runs lame without a shell (file names hold spaces and apostrophes) and reads
// the RIFF WAVE it writes.
#include "tests/resources/decoded_sound.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

extern char** environ;

namespace wfres {
namespace {

// The arguments are taken by value because posix_spawnp wants mutable char pointers, and they must
// stay alive until the call returns. Waiting for the child means its output file is finished
// before the caller reads it.
bool runTool(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    // A child killed by a signal has no exit code, so it counts as a failure too.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

uint32_t le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

std::optional<DecodedSound> readWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The size test comes first, so neither comparison reads past the end of an empty or missing
    // file.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    DecodedSound sound;
    int bits = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        size_t size = le32(chunk + 4);
        size_t body = at + 8;
        // lame writes a streamed WAV whose data size may be a placeholder; take what is there.
        size_t available = std::min(size, bytes.size() - body);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && available >= 16) {
            sound.channels = le16(chunk + 10);
            sound.rate = int(le32(chunk + 12));
            bits = le16(chunk + 22);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // bits is still 0 until a fmt chunk has been read, so data that comes before its
            // format is refused here as well.
            if (bits != 16 || sound.channels <= 0) return std::nullopt;
            size_t count = available / 2;
            sound.samples.resize(count);
            // Dividing by 32768 maps -32768 to -1.0 and 16384 to 0.5; 32767 stays just below 1.0.
            for (size_t i = 0; i < count; ++i)
                sound.samples[i] = float(int16_t(le16(bytes.data() + body + 2 * i))) / 32768.0f;
            return sound;
        }
        // Chunks are padded to an even length. A 16-byte chunk at 12 has its body at 20 and the
        // next chunk at 36; with 17 bytes the next would be at 38.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

} // namespace

double DecodedSound::peakDb() const {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    // Silence is answered apart from the logarithm. A peak of 0.5 gives about -6.02 dB.
    return peak > 0.0f ? 20.0 * std::log10(double(peak)) : -INFINITY;
}

std::vector<float> DecodedSound::channel(int index) const {
    std::vector<float> out;
    // This also catches a sound with no channels, whose step of 0 would keep the loop below from
    // ending.
    if (index < 0 || index >= channels) return out;
    for (size_t i = size_t(index); i < samples.size(); i += size_t(channels)) out.push_back(samples[i]);
    return out;
}

std::optional<DecodedSound> decodeMp3(const std::string& path) {
    namespace fs = std::filesystem;
    // The process id keeps test programs that run side by side from overwriting each other's
    // decoded.wav.
    fs::path folder = fs::temp_directory_path() / ("wf_resource_tests_" + std::to_string(getpid()));
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    fs::path wav = folder / "decoded.wav";
    std::optional<DecodedSound> sound;
    if (runTool({"lame", "--quiet", "--decode", path, wav.string()})) sound = readWav(wav.string());
    fs::remove(wav, ignored);
    return sound;
}

} // namespace wfres
