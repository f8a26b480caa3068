// Labels in every script the game draws as text: the chosen font has a glyph
// for every code point (no missing-glyph boxes), right-to-left scripts run
// right to left, the title's shrink-to-fit loop ends under its width, and a
// contact sheet of every sample is written for a look.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/base/ref.h"
#include "engine/canvas/canvas_rasterizer.h"
#include "engine/text/font_lookup.h"
#include "engine/text/label.h"
#include "engine/canvas/png_encoder.h"
#include "engine/text/text_script.h"
#include "engine/render/texture.h"
#include "tests/support/engine_fixture.h"

namespace {

struct Sample {
    const char* script;
    const char* text;
};

// Short phrases of the kind the title and the language chooser show.
const Sample kSamples[] = {
    {"Latin", "Clean the room! Ça va, Größe, Świetnie"},
    {"Cyrillic", "Уберём комнату вместе!"},
    {"Greek", "Καθαρίζουμε το δωμάτιο!"},
    {"Hebrew", "בואו נסדר את החדר"},
    {"Arabic", "لنرتب الغرفة معا"},
    {"Devanagari", "चलो कमरा साफ़ करें"},
    {"Bengali", "চলো ঘর পরিষ্কার করি"},
    {"Gurmukhi", "ਆਓ ਕਮਰਾ ਸਾਫ਼ ਕਰੀਏ"},
    {"Georgian", "მოდი ოთახი დავალაგოთ"},
    {"Kannada", "ಬನ್ನಿ ಕೋಣೆಯನ್ನು ಸ್ವಚ್ಛಗೊಳಿಸೋಣ"},
    {"Tamil", "அறையை சுத்தம் செய்வோம்"},
    {"Telugu", "గదిని శుభ్రం చేద్దాం"},
    {"Thai", "มาทำความสะอาดห้องกัน"},
};

class LabelTest : public ::testing::Test {
protected:
    void TearDown() override { wf::AutoreleasePool::drain(); }
};

TEST_F(LabelTest, EveryScriptGetsAFontWithAllItsGlyphs) {
    for (const Sample& sample : kSamples) {
        SCOPED_TRACE(sample.script);
        wf::Label* label = wf::Label::create(sample.text, "Arial", 40);
        ASSERT_TRUE(label);
        ASSERT_FALSE(label->getResolvedFontFile().empty());
        EXPECT_GT(label->getContentSize().width, 40);
        EXPECT_GT(label->getContentSize().height, 30);
        // Ask the font file itself (FreeType reads its character map), not the sorted list that chose it.
        EXPECT_TRUE(wf::fontCovers(label->getResolvedFontFile(), 0, wf::decodeUtf8(sample.text)));
    }
    wf::Label* latin = wf::Label::create("Wumblefold", "Arial", 40);
    EXPECT_NE(latin->getResolvedFontFile().find("Liberation"), std::string::npos) << latin->getResolvedFontFile();
}

// The widest run of empty columns inside the label's ink: the gap between its two words.
float gapCentre(const wf::Image& image) {
    std::vector<bool> inked(size_t(image.width), false);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.at(x, y)[3] > 40) inked[size_t(x)] = true;
    int first = int(std::find(inked.begin(), inked.end(), true) - inked.begin());
    int last = image.width - 1 - int(std::find(inked.rbegin(), inked.rend(), true) - inked.rbegin());
    int bestStart = 0, bestLength = 0;
    for (int x = first; x <= last;) {
        if (inked[size_t(x)]) {
            ++x;
            continue;
        }
        int start = x;
        while (x <= last && !inked[size_t(x)]) ++x;
        if (x - start > bestLength) bestLength = x - start, bestStart = start;
    }
    return (bestStart + bestLength * 0.5f - first) / float(last - first + 1);
}

TEST_F(LabelTest, RightToLeftScriptsRunRightToLeft) {
    // A long word first, a short one second: in right-to-left text the short one ends up on the left.
    struct Case {
        const char* text;
        bool rightToLeft;
    };
    const Case cases[] = {
        {"Wonderfully ok", false},
        {"אוניברסיטאות של", true},
        {"والمستشفيات من", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        wf::Label* label = wf::Label::create(c.text, "Arial", 48);
        ASSERT_TRUE(label && label->getTexture());
        const float gap = gapCentre(label->getTexture()->getImage());
        if (c.rightToLeft) EXPECT_LT(gap, 0.4f);
        else EXPECT_GT(gap, 0.6f);
    }
}

TEST_F(LabelTest, ShrinkToFitEndsUnderTheWidth) {
    // The title screen's loop: one point smaller at a time until the width is at most 650.
    wf::Label* label = wf::Label::create("Let's tidy up the monkey's rooms together!", "Arial", 80);
    float previous = label->getContentSize().width;
    ASSERT_GT(previous, 650);
    int steps = 0;
    while (label->getContentSize().width > 650 && steps < 60) {
        label->setFontSize(label->getFontSize() - 1);
        EXPECT_LE(label->getContentSize().width, previous);
        previous = label->getContentSize().width;
        ++steps;
    }
    EXPECT_LE(label->getContentSize().width, 650);
    EXPECT_LT(steps, 60);

    label->setString("");
    EXPECT_EQ(label->getContentSize().width, 0);
}

TEST_F(LabelTest, OutlinesRingTheTextInTheirColoursAndWidenIt) {
    wf::Label* plain = wf::Label::create("Tidy Up", "Arial", 70);
    wf::Label* ringed = wf::Label::create("Tidy Up", "Arial", 70);
    ringed->setColor({156, 82, 53});
    ringed->addOutline({255, 255, 255, 255}, 4);
    ringed->addOutline({74, 44, 29, 255}, 7);
    const wf::Size a = plain->getContentSize(), b = ringed->getContentSize();
    EXPECT_NEAR(b.width, a.width + 14, 2);
    EXPECT_NEAR(b.height, a.height + 14, 2);
    // The colours are in the picture, so the node draws untinted.
    EXPECT_EQ(ringed->getColor(), (wf::Color3B{255, 255, 255}));

    // Along the middle row: dark ring first, then the white one, then the fill.
    const wf::Image& image = ringed->getTexture()->getImage();
    const int y = image.height / 2;
    std::vector<std::string> seen;
    auto kind = [](const uint8_t* p) -> std::string {
        if (p[3] < 200) return "";
        if (p[0] > 230 && p[1] > 230 && p[2] > 230) return "white";
        if (p[0] < 110 && p[1] < 70 && p[2] < 50) return "dark";
        if (std::abs(p[0] - 156) < 30 && std::abs(p[1] - 82) < 30 && std::abs(p[2] - 53) < 30) return "fill";
        return "";
    };
    for (int x = 0; x < image.width; ++x) {
        std::string k = kind(image.at(x, y));
        if (!k.empty() && (seen.empty() || seen.back() != k)) seen.push_back(k);
    }
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], "dark");
    EXPECT_EQ(seen[1], "white");
    EXPECT_NE(std::find(seen.begin(), seen.end(), "fill"), seen.end());

    ringed->clearOutlines();
    EXPECT_EQ(ringed->getContentSize(), a);
    EXPECT_EQ(ringed->getColor(), (wf::Color3B{156, 82, 53}));

    // Made in one go, the label shows exactly what the three steps make.
    wf::Label* stepwise = wf::Label::create("Tidy Up", "Arial", 70);
    stepwise->setColor({156, 82, 53});
    stepwise->addOutline({255, 255, 255, 255}, 4);
    stepwise->addOutline({74, 44, 29, 255}, 7);
    wf::Label* atOnce = wf::Label::createOutlined("Tidy Up", "Arial", 70, {156, 82, 53},
                                                  {{{74, 44, 29, 255}, 7}, {{255, 255, 255, 255}, 4}});
    ASSERT_TRUE(atOnce);
    EXPECT_EQ(atOnce->getContentSize(), stepwise->getContentSize());
    EXPECT_EQ(atOnce->getColor(), stepwise->getColor());
    EXPECT_EQ(atOnce->getTexture()->getImage().pixels, stepwise->getTexture()->getImage().pixels);
    wf::Label* unringed = wf::Label::createOutlined("Tidy Up", "Arial", 70, {156, 82, 53}, {});
    EXPECT_EQ(unringed->getColor(), (wf::Color3B{156, 82, 53})) << "no rings: a white picture, tinted";
}

TEST_F(LabelTest, ContactSheetOfEveryScript) {
    const int width = 1024, rowHeight = 56;
    wf::Image sheet;
    sheet.width = width;
    sheet.height = rowHeight * int(std::size(kSamples));
    sheet.pixels.assign(size_t(sheet.width) * sheet.height * 4, 255);
    for (size_t i = 3; i < sheet.pixels.size(); i += 4)
        sheet.pixels[i - 3] = sheet.pixels[i - 2] = 40, sheet.pixels[i - 1] = 90; // dark blue
    wf::CanvasRasterizer rasterizer;
    rasterizer.setTarget(&sheet, {0, 0});
    wf::DrawContext context;
    context.renderer = &rasterizer;
    for (size_t i = 0; i < std::size(kSamples); ++i) {
        wf::Label* label = wf::Label::create(kSamples[i].text, "Arial", 36);
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(16, float(sheet.height) - rowHeight * (float(i) + 0.5f));
        label->setColor({255, 230, 120});
        label->visit(context);
    }
    const std::string path = wftest::EngineFixture::artefactDir() + "label_contact_sheet.png";
    ASSERT_TRUE(wf::writePng(sheet, path));
}

} // namespace
