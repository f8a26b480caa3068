// Atlas text reader. A blank line ends a page; the next line names a new
// page picture. Unindented "key: value" lines after a page name describe the
// page, an unindented line without a colon names a region, and the indented
// lines below it describe the region. Both the older (xy/size/orig/offset)
// and the newer (bounds/offsets, rotate: 90) region fields are read.
#include "engine/skeleton/atlas.h"

#include <charconv>

#include "engine/base/log.h"
#include "engine/render/texture.h"

namespace wf {

namespace {

// Bounds every number read, in both directions, so that sums such as x + width in computeUVs()
// stay far inside an int.
constexpr int kMaxSide = 1 << 15;

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Comma-separated whole numbers; false on anything else or values outside the page limits.
bool numbers(const std::string& text, int* out, int count) {
    size_t pos = 0;
    for (int i = 0; i < count; ++i) {
        size_t comma = text.find(',', pos);
        // A comma must follow each number but the last: for a count of 2, both "1" and "1,2,3" are
        // refused here.
        if ((comma == std::string::npos) != (i == count - 1)) return false;
        std::string part = trim(text.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos));
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out[i]);
        // The number must use up the whole part, so "12px" and an empty part fail, as does a value
        // too big for an int. Numbers before the bad one are already in `out`; a caller must not
        // use them after false.
        if (ec != std::errc() || end != part.data() + part.size() || part.empty()) return false;
        if (out[i] < -kMaxSide || out[i] > kMaxSide) return false;
        pos = comma + 1;
    }
    return true;
}

} // namespace

bool Atlas::parse(const std::string& text, std::string& error) {
    pages_.clear();
    regions_.clear();
    bool expectPage = true;
    // Points into regions_, which may move when it grows, so it is taken anew after each push_back
    // and dropped at a blank line.
    AtlasRegion* region = nullptr;
    // Runs parallel to regions_, one flag for each region at the same index.
    std::vector<bool> hasOrig;
    size_t start = 0;
    int lineNumber = 0;
    // The `<=` lets the piece after a final newline through as one more blank line; after it,
    // start is size + 1 and the loop ends. Empty text therefore parses as an atlas without pages.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string raw = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        const std::string line = trim(raw);
        if (line.empty()) {
            expectPage = true;
            region = nullptr;
            continue;
        }
        // Tested on the untrimmed line, which cannot be empty here because its trimmed form is
        // not.
        const bool indented = raw[0] == ' ' || raw[0] == '\t';
        const size_t colon = line.find(':');
        // Empties both lists, so a failed parse leaves no half-read atlas behind, and returns
        // false so that callers can return its result directly.
        auto fail = [&](const char* what) {
            error = formatString("line %d: %s", lineNumber, what);
            pages_.clear();
            regions_.clear();
            return false;
        };
        if (colon == std::string::npos && !indented) {
            if (expectPage) {
                pages_.push_back({line, 0, 0, {}});
                expectPage = false;
                region = nullptr;
            } else {
                if (pages_.empty()) return fail("region before any page");
                regions_.push_back({});
                hasOrig.push_back(false);
                region = &regions_.back();
                region->name = line;
                region->page = int(pages_.size()) - 1;
            }
            continue;
        }
        if (colon == std::string::npos) return fail("expected key: value");
        if (pages_.empty()) return fail("field before any page");
        // A field after a blank line still belongs to the last page, and the next bare name is
        // then a region rather than a new page.
        expectPage = false;
        const std::string key = trim(line.substr(0, colon));
        const std::string value = trim(line.substr(colon + 1));
        int n[4] = {0, 0, 0, 0};
        // Whether a region is open decides whose field this is, not the indentation: an unindented
        // field below a region name goes to the region.
        if (!region) {
            if (key == "size") {
                if (!numbers(value, n, 2) || n[0] < 0 || n[1] < 0) return fail("bad page size");
                pages_.back().width = n[0];
                pages_.back().height = n[1];
            }
            continue; // format, filter, repeat, pma, scale: our pictures are RGBA and drawn linear
        }
        if (key == "rotate") {
            region->rotate = value == "true" || value == "90";
        } else if (key == "xy") {
            if (!numbers(value, n, 2)) return fail("bad xy");
            region->x = n[0];
            region->y = n[1];
        } else if (key == "size") {
            if (!numbers(value, n, 2) || n[0] < 0 || n[1] < 0) return fail("bad size");
            region->width = n[0];
            region->height = n[1];
        } else if (key == "bounds") {
            if (!numbers(value, n, 4) || n[2] < 0 || n[3] < 0) return fail("bad bounds");
            region->x = n[0];
            region->y = n[1];
            region->width = n[2];
            region->height = n[3];
        } else if (key == "orig") {
            if (!numbers(value, n, 2) || n[0] < 0 || n[1] < 0) return fail("bad orig");
            region->originalWidth = n[0];
            region->originalHeight = n[1];
            // The open region is the last one pushed, so back() is its flag.
            hasOrig.back() = true;
        } else if (key == "offset") {
            if (!numbers(value, n, 2)) return fail("bad offset");
            region->offsetX = n[0];
            region->offsetY = n[1];
        } else if (key == "offsets") {
            if (!numbers(value, n, 4) || n[2] < 0 || n[3] < 0) return fail("bad offsets");
            region->offsetX = n[0];
            region->offsetY = n[1];
            region->originalWidth = n[2];
            region->originalHeight = n[3];
            hasOrig.back() = true;
        }
        // index, split, pad and unknown keys change nothing we draw.
    }
    // Done after the whole text is read, since a region's fields may come in any order. The flag
    // is needed because an original size of 0 is accepted as a stated value and could not be told
    // from a missing one.
    for (size_t i = 0; i < regions_.size(); ++i) {
        if (!hasOrig[i]) {
            regions_[i].originalWidth = regions_[i].width;
            regions_[i].originalHeight = regions_[i].height;
        }
    }
    computeUVs();
    return true;
}

// Turns pixel corners into fractions of the page. A turned region takes up its height across and
// its width down: 30x40 at (10, 20) on a 100x200 page gives u 0.1 to 0.5 and v 0.1 to 0.25.
// Regions on a page of unknown size are left alone until loadPages() knows it. The page index is
// valid because parse() refuses a region before any page.
void Atlas::computeUVs() {
    for (AtlasRegion& r : regions_) {
        const AtlasPage& page = pages_[size_t(r.page)];
        if (page.width <= 0 || page.height <= 0) continue;
        const float w = float(page.width), h = float(page.height);
        const int onPageW = r.rotate ? r.height : r.width;
        const int onPageH = r.rotate ? r.width : r.height;
        r.u = float(r.x) / w;
        r.v = float(r.y) / h;
        r.u2 = float(r.x + onPageW) / w;
        r.v2 = float(r.y + onPageH) / h;
    }
}

bool Atlas::loadPages(const std::string& folder) {
    bool ok = true;
    for (AtlasPage& page : pages_) {
        page.texture = TextureCache::addImage(folder + page.name);
        if (!page.texture) {
            log("Atlas: page picture %s is missing", page.name.c_str());
            // The remaining pages are still loaded, so a missing picture costs only the regions on
            // it.
            ok = false;
            continue;
        }
        // A size stated in the text wins over the picture's own, as the region coordinates are in
        // the text's pixels. If either side is missing, both are taken from the picture.
        if (page.width <= 0 || page.height <= 0) {
            page.width = page.texture->getWidth();
            page.height = page.texture->getHeight();
        }
    }
    computeUVs();
    return ok;
}

const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    // The first of several regions with the same name wins. The pointer returned lasts until the
    // next parse().
    for (const AtlasRegion& r : regions_)
        if (r.name == name) return &r;
    return nullptr;
}

} // namespace wf
