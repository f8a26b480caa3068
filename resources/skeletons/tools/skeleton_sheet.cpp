// Contact sheets of the monkey skeletons, drawn by the engine itself: its
// skeleton loader and its CPU canvas, headless, exactly as the game loads them.
//
//   skeleton_sheet RESOURCE_DIR OUT_DIR
//
// One sheet per monkey, at the scale the game shows it, one row per animation:
// the shadow skeleton alone in its first frame, then the monkey with its shadow
// behind it at (0, -5) in the first frame, at a quarter, half, three quarters
// and the end. A thin line marks the floor under the feet. skeleton_sizes.md
// beside them gives each skeleton's rest box and atlas page.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/skeleton/atlas.h"
#include "engine/text/label.h"
#include "engine/canvas/render_texture.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_json.h"
#include "engine/platform/files.h"
#include "engine/runtime/engine_host.h"
#include "engine/scene/application.h"
#include "engine/scene/layer.h"

namespace {

using namespace wf;

class SheetApp : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

struct Sheet {
    const char* monkey;
    const char* shadow;
    float scale;  // the node scale the game shows it at
    float height; // the monkey's height at scale 1, for the cell size
};

const Sheet kSheets[] = {
    {"manky", "manky_Shodow", 0.5f, 520.0f},
    {"Level_Monkey", "Level_Monkey_Shadow", 0.8f, 400.0f},
};

const Color3B kInk{0x4A, 0x2C, 0x1D};
constexpr int kColumns = 6;
constexpr float kLabelWidth = 230.0f;

SkeletonAnimation* posed(const std::string& base, const std::string& animation, float time) {
    SkeletonAnimation* node = SkeletonAnimation::create(base + ".json", base + ".atlas", 1.0f);
    if (!node->isLoaded()) return node;
    node->setToSetupPose();
    node->setAnimation(1, animation, false);
    node->updateAnimation(time);
    return node;
}

Label* text(const std::string& words, float size, float x, float y) {
    Label* label = Label::create(words, "Noto Sans", size);
    label->setColor(kInk);
    label->setAnchorPoint(Vec2(0.0f, 0.5f));
    label->setPosition(x, y);
    return label;
}

// Durations of the monkey's animations, read by the engine's own parser.
std::vector<std::pair<std::string, float>> clips(const std::string& base, int& failures) {
    std::vector<std::pair<std::string, float>> out;
    SkeletonData data;
    std::string error;
    auto json = Files::readText(base + ".json");
    if (!json || !parseSkeletonJson(*json, 1.0f, data, error)) {
        std::fprintf(stderr, "skeleton_sheet: %s.json does not load: %s\n", base.c_str(),
                     json ? error.c_str() : "missing");
        ++failures;
        return out;
    }
    for (const SkeletonClip& clip : data.animations) out.emplace_back(clip.name, clip.duration);
    return out;
}

// One line of the size table: the rest pose's box at scale 1 and as shown, and the atlas page.
std::string sizeLine(const std::string& base, float scale) {
    wf::RefPtr<SkeletonAnimation> node(SkeletonAnimation::create(base + ".json", base + ".atlas", 1.0f));
    const Rect box = node->getBoundingBox();
    Atlas atlas;
    std::string error, page = "?";
    if (atlas.parse(Files::readText(base + ".atlas").value_or(""), error) && !atlas.pages().empty())
        page = atlas.pages()[0].name + " " + std::to_string(atlas.pages()[0].width) + " x " +
            std::to_string(atlas.pages()[0].height) + ", " + std::to_string(atlas.regions().size()) + " regions";
    char line[256];
    std::snprintf(line, sizeof line,
                  "| %s | %.0f x %.0f | x %.0f .. %.0f, y %.0f .. %.0f | %.1f | %.0f x %.0f | %s |\n", base.c_str(),
                  box.size.width, box.size.height, box.getMinX(), box.getMaxX(), box.getMinY(), box.getMaxY(), scale,
                  box.size.width * scale, box.size.height * scale, page.c_str());
    return line;
}

bool drawSheet(const Sheet& sheet, const std::string& outDir, int& failures) {
    const auto animations = clips(sheet.monkey, failures);
    if (animations.empty()) return false;
    const float cellW = std::ceil(sheet.height * sheet.scale * 1.05f);
    const float cellH = std::ceil(sheet.height * sheet.scale * 1.5f);
    const float width = kLabelWidth + cellW * kColumns;
    const float height = 60.0f + cellH * float(animations.size());

    Node* root = Node::create();
    root->addChild(LayerColor::create(Color4B{255, 248, 232, 255}, width, height));
    root->addChild(text(std::string(sheet.monkey) + " (with " + sheet.shadow + ") at scale " +
                            std::to_string(sheet.scale).substr(0, 3) + ": shadow alone at 0 s | 0, 1/4, 1/2, 3/4, end",
                        22.0f, 12.0f, height - 30.0f));
    for (size_t row = 0; row < animations.size(); ++row) {
        const auto& [name, duration] = animations[row];
        const float top = height - 60.0f - cellH * float(row);
        const float floor = top - cellH + cellH * 0.12f;
        char caption[64];
        std::snprintf(caption, sizeof caption, "%.2f s", duration);
        root->addChild(text(name, 22.0f, 12.0f, floor + cellH * 0.45f));
        root->addChild(text(caption, 18.0f, 12.0f, floor + cellH * 0.45f - 28.0f));
        auto* band = LayerColor::create(Color4B{0xE8, 0xD5, 0xB5, 255}, width - kLabelWidth, 2.0f);
        band->setPosition(kLabelWidth, floor - 1.0f);
        root->addChild(band);
        for (int column = 0; column < kColumns; ++column) {
            const float x = kLabelWidth + cellW * (float(column) + 0.5f);
            if (column == 0) {
                SkeletonAnimation* shadow = posed(sheet.shadow, name, 0.0f);
                if (!shadow->isLoaded() || !shadow->hasAnimation(name)) ++failures;
                shadow->setScale(sheet.scale);
                shadow->setPosition(x, floor);
                root->addChild(shadow);
                continue;
            }
            const float time = duration * float(column - 1) / float(kColumns - 2);
            SkeletonAnimation* monkey = posed(sheet.monkey, name, time);
            SkeletonAnimation* shadow = posed(sheet.shadow, name, time);
            if (!monkey->isLoaded()) ++failures;
            monkey->setScale(sheet.scale);
            monkey->setPosition(x, floor);
            shadow->setPosition(0.0f, -5.0f);
            monkey->addChild(shadow, -1);
            root->addChild(monkey);
        }
    }
    const std::string path = outDir + "/skeleton_" + sheet.monkey + ".png";
    const bool ok = saveSnapshot(root, int(width), int(height), Vec2(width * 0.5f, height * 0.5f), path);
    std::printf("%s %s (%d x %d, %zu animations)\n", ok ? "wrote" : "cannot write", path.c_str(), int(width),
                int(height), animations.size());
    AutoreleasePool::drain();
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: skeleton_sheet RESOURCE_DIR OUT_DIR\n");
        return 2;
    }
    // Relative names would go to the engine's writable folder.
    const std::string outDir = std::filesystem::absolute(argv[2]).string();
    std::filesystem::create_directories(outDir + "/.data");
    EngineOptions options;
    options.headless = true;
    options.audio = AudioMode::Silent;
    options.language = "en";
    options.resourceDirs = {argv[1]};
    options.dataDir = outDir + "/.data";
    SheetApp app;
    if (!EngineHost::start(options, &app)) {
        std::fprintf(stderr, "skeleton_sheet: the engine did not start headless\n");
        return 1;
    }
    int failures = 0;
    std::string table = "| skeleton | rest box at scale 1 | extent | shown at | on screen | atlas page |\n"
                        "|---|---|---|---|---|---|\n";
    for (const Sheet& sheet : kSheets) {
        if (!drawSheet(sheet, outDir, failures)) ++failures;
        table += sizeLine(sheet.monkey, sheet.scale) + sizeLine(sheet.shadow, sheet.scale);
    }
    if (FILE* out = std::fopen((outDir + "/skeleton_sizes.md").c_str(), "w")) {
        std::fputs(table.c_str(), out);
        std::fclose(out);
    }
    EngineHost::shutdown();
    if (failures) std::fprintf(stderr, "skeleton_sheet: %d skeletons or animations did not load\n", failures);
    return failures ? 1 : 0;
}
