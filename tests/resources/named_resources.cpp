// Reads the game's sources as text, so a picture or sound added to the code is
// checked without anyone keeping a list; only the numbering of patterns lives here.
#include "tests/resources/named_resources.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

namespace wfres {
namespace {

// The numbers each printf pattern of the game is formatted with.
const std::map<std::string, std::pair<int, int>> kPatternRanges = {
    {"Language_%d.png", {0, 10}},
    {"Level%d_Dirty_Room.png", {1, 3}},
    {"Level_Tree%d.png", {1, 4}},
    {"Phase1_%d_backGround.png", {1, 3}},
    {"Phase1_%d_backGround_I5.png", {1, 3}},
    {"Phase2_%d_Background.png", {1, 3}},
    {"Phase2_%d_Background_I5.png", {1, 3}},
    {"Phase3_%d_Background.png", {1, 4}},
    {"Phase3_%d_Background_I5.png", {1, 4}},
    {"Phase1_BookView_Ward_Book%d.png", {1, 4}},
    {"Phase1_BookView_Self_Book%d.png", {1, 4}},
    {"Phase1_BookView_Self_Book%d_Shadow.png", {1, 4}},
    {"Phs1_Book_View_Frame_%d.png", {1, 4}},
    {"Phs1_MV_BookRack%d.png", {1, 4}},
    {"Phs1_MV_Painting%d.png", {1, 2}},
    {"Frame_View_Frame%d.png", {1, 8}},
    {"Frame_View_Frame_Shadow%d.png", {1, 8}},
    {"Pencil_ColorView_Book%d.png", {1, 2}},
    {"Pencil_ColorView_Book%d_Shadow.png", {1, 2}},
    {"Pencil_ColorView_Color%d.png", {1, 7}},
    {"Pencil_Color_Pencil%d.png", {1, 7}},
    {"Pencil_Color_Skel%d.png", {1, 4}},
    {"ShoesView_Self_Shoes%d.png", {1, 6}},
    {"ShoesView_Self_Shoes%d_Shadow.png", {1, 6}},
    {"Game_View_Casstte%d.png", {1, 10}},
    {"Game_View_Casstte%d_Shadow.png", {1, 10}},
    {"Phase2_MainView_Toy%d.png", {1, 10}},
    {"Phase2_MainView_Toy%d_Shadow.png", {1, 10}},
    {"Phase2_MainView_Toy_Box%d_Back.png", {1, 2}},
    {"Phase2_MainView_Toy_Box%d_Front.png", {1, 2}},
    {"Phase3_Dirty_Cloth%d.png", {1, 6}},
    {"Phase3_Dirty_Cloth%d_Shadow.png", {1, 6}},
    {"Phase3_MV_Bed_Pillow%d.png", {1, 2}},
    {"Dress_In_Panel%d.png", {1, 6}},
    {"Dress_On_Hanger%d.png", {1, 6}},
    {"Pamper%d.png", {1, 2}},
    {"Shocks%d.png", {1, 2}},
    {"Shocks%d_Shadow.png", {1, 2}},
};

// Names the game joins from pieces ("Monkey_Tap_" + n + ".mp3"), which no literal shows whole.
const std::set<std::string> kJoinedByTheGame = {"Monkey_Tap_1.mp3", "Monkey_Tap_2.mp3", "Monkey_Tap_3.mp3",
                                                "Monkey_Tap_4.mp3"};

// Files the game writes rather than loads.
const std::set<std::string> kWrittenByTheGame = {"Image_Save.png"};

const char* const kExtensions[] = {".png", ".mp3", ".plist", ".json", ".atlas"};

// Decides by the ending alone. A bare ending such as ".png" is refused because it starts with a
// dot, and anything with a slash is taken as a path, not a resource name.
bool isResourceName(const std::string& text) {
    if (text.empty() || text.front() == '.' || text.find('/') != std::string::npos) return false;
    for (const char* ext : kExtensions)
        if (endsWith(text, ext)) return true;
    return false;
}

// String literals of one C++ source, escapes kept as written (names have none).
std::vector<std::string> literals(const std::string& source) {
    // One pass over the text, where i always stands at the start of a token. Comments and
    // character literals are stepped over whole, so a quote inside them cannot open a string, and
    // a "//" inside a string cannot start a comment.
    std::vector<std::string> out;
    size_t i = 0;
    while (i < source.size()) {
        char c = source[i];
        if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
            // i is left on the newline, which the last branch then steps over. A comment that runs
            // to the end of the file ends the scan with what was found so far.
            i = source.find('\n', i);
            if (i == std::string::npos) break;
        } else if (c == '/' && i + 1 < source.size() && source[i + 1] == '*') {
            i = source.find("*/", i + 2);
            if (i == std::string::npos) break;
            i += 2;
        } else if (c == '\'') {
            // Skips three characters for a plain literal such as 'a' and four for an escaped one
            // such as '\n'. Without this, the literal '"' would open a string and turn the rest of
            // the file inside out.
            i += (i + 2 < source.size() && source[i + 1] == '\\') ? 4 : 3;
        } else if (c == '"') {
            std::string text;
            ++i;
            while (i < source.size() && source[i] != '"') {
                // The backslash is copied here and the character after it on the next line, so an
                // escaped quote does not end the literal.
                if (source[i] == '\\' && i + 1 < source.size()) text += source[i++];
                text += source[i++];
            }
            ++i;
            out.push_back(text);
        } else {
            ++i;
        }
    }
    return out;
}

// The pattern must hold "%d", as every key of kPatternRanges does; without it, replace would
// throw. "Level_Tree%d.png" with 2 becomes "Level_Tree2.png".
std::string formatted(const std::string& pattern, int n) {
    std::string out = pattern;
    out.replace(out.find("%d"), 2, std::to_string(n));
    return out;
}

} // namespace

bool endsWith(const std::string& name, const std::string& suffix) {
    // The length is compared first, since the subtraction is unsigned and would wrap for a name
    // shorter than the suffix.
    return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Each literal passes a chain of filters: first its ending, then the names the game writes, then
// whether it is a pattern. Plain names go straight into the set, and patterns are looked up by
// their exact text. A missing game folder makes the directory iterator throw.
NamedResources scanGameSources(const std::string& sourceRoot) {
    namespace fs = std::filesystem;
    NamedResources named;
    // The scan starts from the joined names, because their pieces fail isResourceName or give only
    // a fragment.
    named.files = kJoinedByTheGame;
    // A set, so a pattern used in several sources is reported once and the list comes out sorted,
    // whatever order the folders are read in.
    std::set<std::string> unknown;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(sourceRoot) / "game")) {
        const std::string path = entry.path().string();
        if (!entry.is_regular_file() || !(endsWith(path, ".cpp") || endsWith(path, ".h"))) continue;
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        for (const std::string& literal : literals(text.str())) {
            if (!isResourceName(literal) || kWrittenByTheGame.count(literal)) continue;
            // Any percent sign marks a pattern, so one with another format, such as "%02d", has to
            // be in the table too or it is reported as unknown.
            if (literal.find('%') == std::string::npos) {
                named.files.insert(literal);
                continue;
            }
            auto range = kPatternRanges.find(literal);
            if (range == kPatternRanges.end()) {
                unknown.insert(literal);
                continue;
            }
            // Both ends of the range count: {1, 4} adds four names, and {0, 10} adds eleven.
            for (int n = range->second.first; n <= range->second.second; ++n) named.files.insert(formatted(literal, n));
        }
    }
    named.unknownPatterns.assign(unknown.begin(), unknown.end());
    return named;
}

} // namespace wfres
