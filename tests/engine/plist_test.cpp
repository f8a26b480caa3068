// Property lists: every value type, the lenient accessors the loaders rely
// on, and malformed input that must give a null value and a log line.
#include "engine/platform/plist.h"

#include <string>

#include "tests/support/engine_fixture.h"

namespace {

using wf::Plist;
using wf::PlistValue;

// Wraps the body in the XML declaration, doctype and plist element, so a case spells out only what
// goes inside. The body is pasted in unescaped, which lets the malformed cases pass broken markup
// through unchanged.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">" +
        body + "</plist>";
}

TEST(PlistTest, ReadsEveryValueType) {
    PlistValue root = Plist::parse(plist(R"(<dict>
        <key>name</key><string>Particle_Star.png</string>
        <key>count</key><integer>-42</integer>
        <key>angle</key><real>90.5</real>
        <key>yes</key><true/>
        <key>no</key><false/>
        <key>blob</key><data>
            aGVs
            bG8=</data>
        <key>when</key><date>2013-05-01T10:00:00Z</date>
        <key>list</key><array><string>a</string><integer>2</integer><dict/></array>
        <key>inner</key><dict><key>deep</key><string>x</string></dict>
    </dict>)"));
    // Fatal on purpose: the keyed lookups below mean nothing unless the root is a dictionary.
    ASSERT_EQ(root.type(), PlistValue::Type::Dict);
    EXPECT_EQ(root["name"].asString(), "Particle_Star.png");
    EXPECT_EQ(root["count"].asInt(), -42);
    EXPECT_DOUBLE_EQ(root["angle"].asDouble(), 90.5);
    EXPECT_TRUE(root["yes"].asBool());
    // The fallback is true, so a false here can only come from the stored value.
    EXPECT_FALSE(root["no"].asBool(true));
    // The base64 is split over two indented lines, so the whitespace inside it must be skipped:
    // aGVs gives "hel" and bG8= gives "lo".
    const auto& blob = root["blob"].asData();
    EXPECT_EQ(std::string(blob.begin(), blob.end()), "hello");
    // A date is read back as the text it was written in.
    EXPECT_EQ(root["when"].asString(), "2013-05-01T10:00:00Z");
    ASSERT_EQ(root["list"].asArray().size(), 3u);
    EXPECT_EQ(root["list"].asArray()[1].asInt(), 2);
    EXPECT_EQ(root["list"].asArray()[2].type(), PlistValue::Type::Dict);
    EXPECT_EQ(root["inner"]["deep"].asString(), "x");
    EXPECT_TRUE(root.has("inner"));
    EXPECT_FALSE(root.has("absent"));
    // Looking up a missing key gives a null value that can itself be indexed, so a chain of
    // lookups needs no check at each step.
    EXPECT_TRUE(root["absent"]["deeper"].isNull());
}

TEST(PlistTest, AccessorsConvertLeniently) {
    struct Case {
        PlistValue value;
        double asDouble;
        int64_t asInt;
        std::string asString;
    };
    // Fractions are cut towards zero (2.75 gives 2), and numeric text converts like a number
    // ("12.5" gives 12). A -1 or "fallback" marks a conversion that must fail: "seven" is no
    // number, 1e300 does not fit in 64 bits, and null has nothing to convert. The 17 digits in the
    // text of 1e300 are enough to read the same double back.
    const Case cases[] = {
        {PlistValue::integer(3), 3.0, 3, "3"},
        {PlistValue::real(2.75), 2.75, 2, "2.75"},
        {PlistValue::string("12.5"), 12.5, 12, "12.5"},
        {PlistValue::string("7"), 7.0, 7, "7"},
        {PlistValue::string("seven"), -1.0, -1, "seven"},
        {PlistValue::boolean(true), 1.0, 1, "true"},
        {PlistValue::real(1e300), 1e300, -1, "1.0000000000000001e+300"},
        {PlistValue(), -1.0, -1, "fallback"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asString);
        EXPECT_DOUBLE_EQ(c.value.asDouble(-1.0), c.asDouble);
        EXPECT_EQ(c.value.asInt(-1), c.asInt);
        EXPECT_EQ(c.value.asString("fallback"), c.asString);
    }
    // Containers asked for the wrong shape are empty, not a crash.
    EXPECT_TRUE(PlistValue::string("x").asArray().empty());
    EXPECT_TRUE(PlistValue::integer(1).asDict().empty());
    EXPECT_TRUE(PlistValue::array({}).asData().empty());
}

class PlistMalformedTest : public wftest::EngineFixture {};

TEST_F(PlistMalformedTest, MalformedInputGivesNullAndALogLine) {
    const std::string cases[] = {
        "",
        "not xml at all",
        plist("<dict><key>a</key><string>unclosed</dict>"),
        plist("<dict><string>value without key</string></dict>"),
        plist("<dict><key>a</key><integer>12abc</integer></dict>"),
        plist("<dict><key>a</key><integer>1.3e21</integer></dict>"), // a whole number past 64 bits
        plist("<dict><key>a</key><real>fast</real></dict>"),
        plist("<dict><key>a</key><frobnicate/></dict>"),
        plist(""),
        plist(std::string(2000, '<')),
        plist([] {
            std::string deep;
            // Opening and closing tags balance, so the nesting depth is all that is wrong with
            // this input.
            for (int i = 0; i < 5000; ++i) deep += "<array>";
            for (int i = 0; i < 5000; ++i) deep += "</array>";
            return deep;
        }()),
    };
    start();
    for (const std::string& text : cases) {
        // Cut short because the nested case alone runs to 75,000 characters of tags.
        SCOPED_TRACE(text.substr(0, 200));
        // Cleared for each case, so a line logged by an earlier one cannot satisfy the check
        // below.
        clearTrace();
        EXPECT_TRUE(Plist::parse(text).isNull());
        EXPECT_FALSE(traceEvents("log").empty());
    }
}

TEST_F(PlistMalformedTest, MissingFileGivesNullAndALogLine) {
    start();
    clearTrace();
    EXPECT_TRUE(Plist::readFile("No_Such_File.plist").isNull());
    // Fatal, because the next line reads the first event.
    ASSERT_FALSE(traceEvents("log").empty());
    EXPECT_NE(traceEvents("log")[0]["text"].get<std::string>().find("No_Such_File.plist"), std::string::npos);
}

// A value element may itself be the document's root, without the plist wrapper that the other
// cases use.
TEST(PlistTest, BareRootWithoutPlistElementIsRead) {
    PlistValue root = Plist::parse("<array><string>en</string><string>fr</string></array>");
    ASSERT_EQ(root.asArray().size(), 2u);
    EXPECT_EQ(root.asArray()[1].asString(), "fr");
}

} // namespace
