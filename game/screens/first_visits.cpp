// The shipped first-visit lists: their text form, read at start-up and written by
// whoever plays every screen to make them anew.
//
//   screen <shape> <screen name>      starts a block (the name may hold spaces)
//   picture <file>                    a picture the screen looks up
//   skeleton <scale> <json file>      a skeleton file the screen makes
//
// Blank lines and lines starting with '#' are comments.

#include "game/screens/first_visits.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/base/log.h"
#include "engine/skeleton/skeleton.h"
#include "engine/platform/files.h"
#include "engine/render/picture_prefetch.h"
#include "game/app/globals.h"

namespace {

constexpr const char* kListFile = "first_visits.txt";

// "word rest of the line" -> word, rest (rest empty when there is none).
std::pair<std::string, std::string> firstWord(const std::string& line) {
    const size_t space = line.find(' ');
    if (space == std::string::npos) return {line, ""};
    return {line.substr(0, space), line.substr(space + 1)};
}

// A skeleton's scale as written: finite and positive, or false.
bool readScale(const std::string& text, float& scale) {
    char* end = nullptr;
    scale = std::strtof(text.c_str(), &end);
    return end != text.c_str() && *end == '\0' && scale > 0.0f && scale < 1e6f;
}

// One screen's block, gathered until the next starts.
struct Block {
    std::string screen;
    std::vector<std::string> pictures;
    std::vector<std::pair<std::string, float>> skeletons;
};

void handOver(const Block& block) {
    wf::PicturePrefetch::expect(block.screen, block.pictures);
    for (const auto& [json, scale] : block.skeletons) wf::SkeletonAnimation::expectFor(block.screen, json, scale);
}

} // namespace

std::string firstVisitShape(bool wide) { return wide ? "wide" : "standard"; }

int expectFirstVisitsFrom(const std::string& text, const std::string& source, bool wide) {
    const std::string shape = firstVisitShape(wide);
    std::istringstream lines(text);
    std::string line;
    int number = 0, screens = 0;
    Block block;
    bool inBlock = false, ours = false; // a block begun, and for this window's shape
    auto finish = [&] {
        if (ours) {
            handOver(block);
            ++screens;
        }
        block = Block();
    };
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const auto [word, rest] = firstWord(line);
        if (word == "screen") {
            finish();
            const auto [blockShape, name] = firstWord(rest);
            inBlock = !name.empty() && (blockShape == "wide" || blockShape == "standard");
            ours = inBlock && blockShape == shape;
            if (!inBlock)
                wf::log("First visits: %s line %d has no shape (wide or standard) or no screen name", source.c_str(),
                        number);
            if (ours) block.screen = name;
            continue;
        }
        if (!inBlock) {
            wf::log("First visits: %s line %d is outside any screen's block", source.c_str(), number);
            continue;
        }
        if (word == "picture" && !rest.empty()) {
            if (ours) block.pictures.push_back(rest);
            continue;
        }
        const auto [scaleText, json] = firstWord(rest);
        float scale = 0;
        if (word == "skeleton" && readScale(scaleText, scale) && !json.empty()) {
            if (ours) block.skeletons.emplace_back(json, scale);
            continue;
        }
        wf::log("First visits: %s line %d is not a picture or a skeleton: %s", source.c_str(), number, line.c_str());
    }
    finish();
    return screens;
}

void expectFirstVisits() {
    const auto text = wf::Files::readText(kListFile);
    if (!text) {
        wf::log("First visits: %s is missing; each screen's first visit decodes its pictures as it is built",
                kListFile);
        return;
    }
    expectFirstVisitsFrom(*text, kListFile, isIphone5);
}

std::string firstVisitBlock(const std::string& screen, bool wide) {
    std::string block = "screen " + firstVisitShape(wide) + " " + screen + "\n";
    for (const std::string& file : wf::PicturePrefetch::picturesOf(screen)) block += "picture " + file + "\n";
    for (const auto& [json, scale] : wf::SkeletonAnimation::filesAheadOf(screen)) {
        char number[32];
        std::snprintf(number, sizeof number, "%.9g", scale); // reads back as the same float
        block += "skeleton " + std::string(number) + " " + json + "\n";
    }
    return block;
}
