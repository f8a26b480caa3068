// The fuzz targets' own driver, for builds without libFuzzer (every debug and
// sanitizer build runs it as a test): each file of the corpus once, then a
// bounded number of seeded mutations of them (bit flips, byte changes, cut,
// repeated and spliced pieces) for a few seconds at most. The same seed gives
// the same inputs; an input that brings the process down is written out first
// (under a sanitizer) or can be made again with --only N.
//   <target> [--seed S] [--mutations N] [--seconds T] [--only N] FILE|FOLDER...
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Given by the sanitizers' runtime when there is one: called as a report ends the process.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// Mutated inputs stay small: the targets read files of a few kilobytes.
constexpr size_t kMaxInput = 64 * 1024;

const Bytes* g_running = nullptr;
std::string g_crashFile;

void writeRunningInput() {
    if (!g_running) return;
    if (std::FILE* out = std::fopen(g_crashFile.c_str(), "wb")) {
        std::fwrite(g_running->data(), 1, g_running->size(), out);
        std::fclose(out);
        std::fprintf(stderr, "fuzz driver: the input is in %s\n", g_crashFile.c_str());
    }
}

void run(const Bytes& input) {
    g_running = &input;
    LLVMFuzzerTestOneInput(input.data(), input.size());
    g_running = nullptr;
}

Bytes readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

Bytes mutate(const std::vector<Bytes>& corpus, std::mt19937& random) {
    auto below = [&random](size_t n) { return n == 0 ? size_t(0) : size_t(random() % n); };
    Bytes input = corpus[below(corpus.size())];
    const int changes = 1 + int(below(4));
    for (int c = 0; c < changes; ++c) {
        switch (below(7)) {
        case 0: // flip a bit
            if (!input.empty()) input[below(input.size())] ^= uint8_t(1u << below(8));
            break;
        case 1: { // an interesting byte
            static const uint8_t kBytes[] = {0, 1, 0x7f, 0x80, 0xff, '\n', ' ', '-', '.', '0', '9', '"', '{', '<'};
            if (!input.empty()) input[below(input.size())] = kBytes[below(sizeof kBytes)];
            break;
        }
        case 2: // cut a piece out
            if (!input.empty()) {
                const size_t at = below(input.size()), length = 1 + below(std::min<size_t>(64, input.size() - at));
                input.erase(input.begin() + std::ptrdiff_t(at), input.begin() + std::ptrdiff_t(at + length));
            }
            break;
        case 3: // repeat a piece
            if (!input.empty()) {
                const size_t at = below(input.size()), length = 1 + below(std::min<size_t>(64, input.size() - at));
                const Bytes piece(input.begin() + std::ptrdiff_t(at), input.begin() + std::ptrdiff_t(at + length));
                input.insert(input.begin() + std::ptrdiff_t(below(input.size() + 1)), piece.begin(), piece.end());
            }
            break;
        case 4: { // a piece of another input
            const Bytes& other = corpus[below(corpus.size())];
            if (!other.empty()) {
                const size_t at = below(other.size()), length = 1 + below(std::min<size_t>(256, other.size() - at));
                input.insert(input.begin() + std::ptrdiff_t(below(input.size() + 1)),
                             other.begin() + std::ptrdiff_t(at), other.begin() + std::ptrdiff_t(at + length));
            }
            break;
        }
        case 5: // cut short
            input.resize(below(input.size() + 1));
            break;
        default: // a digit run made large
            if (!input.empty()) {
                const std::string big = below(2) ? "4294967296" : "99999999999999999999";
                input.insert(input.begin() + std::ptrdiff_t(below(input.size() + 1)), big.begin(), big.end());
            }
            break;
        }
    }
    if (input.size() > kMaxInput) input.resize(kMaxInput);
    return input;
}

} // namespace

int main(int argc, char** argv) {
    uint32_t seed = 1;
    long mutations = 20000, only = -1;
    double seconds = 3.0;
    std::vector<Bytes> corpus;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : "0"; };
        if (arg == "--seed") seed = uint32_t(std::strtoul(next(), nullptr, 10));
        else if (arg == "--mutations") mutations = std::strtol(next(), nullptr, 10);
        else if (arg == "--seconds") seconds = std::strtod(next(), nullptr);
        else if (arg == "--only") only = std::strtol(next(), nullptr, 10);
        else if (fs::is_directory(arg)) {
            std::vector<fs::path> files;
            for (const auto& entry : fs::directory_iterator(arg))
                if (entry.is_regular_file()) files.push_back(entry.path());
            std::sort(files.begin(), files.end()); // the same order on every machine
            for (const auto& file : files) corpus.push_back(readFile(file));
        } else if (fs::is_regular_file(arg)) {
            corpus.push_back(readFile(arg));
        } else {
            std::fprintf(stderr, "fuzz driver: no corpus file or folder %s\n", arg.c_str());
            return 2;
        }
    }
    if (corpus.empty()) {
        std::fprintf(stderr, "fuzz driver: an empty corpus\n");
        return 2;
    }
    g_crashFile = fs::path(argv[0]).filename().string() + ".crash-input";
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(writeRunningInput);

    const auto start = std::chrono::steady_clock::now();
    if (only < 0)
        for (const Bytes& input : corpus) run(input);
    std::mt19937 random(seed);
    long done = 0;
    for (; done < mutations; ++done) {
        Bytes input = mutate(corpus, random);
        if (only >= 0 && done != only) continue;
        if (only >= 0) {
            g_running = &input;
            writeRunningInput();
        }
        run(input);
        if (only >= 0) break;
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds) break;
    }
    std::printf("fuzz driver: %zu corpus files and %ld mutations of seed %u ran\n", corpus.size(), done, seed);
    return 0;
}
