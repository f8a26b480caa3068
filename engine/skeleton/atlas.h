// The common text atlas: pages (a picture each) and named regions on them,
// possibly turned 90 degrees on the page and with whitespace stripped.
// See FORMATS.md for the layout read.
#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/texture.h"

namespace wf {

struct AtlasRegion {
    std::string name;
    int page = 0;
    int x = 0, y = 0;                          // top-left corner on the page, pixels
    int width = 0, height = 0;                 // the region's own size (before any turn on the page)
    int originalWidth = 0, originalHeight = 0; // size before whitespace was stripped
    int offsetX = 0, offsetY = 0;              // stripped whitespace left and below
    bool rotate = false;                       // stored turned 90 degrees counter-clockwise on the page
    float u = 0, v = 0, u2 = 0, v2 = 0;        // page texture coordinates (top-left origin)
};

struct AtlasPage {
    std::string name;
    int width = 0, height = 0;
    RefPtr<Texture> texture;
};

class Atlas {
public:
    // Parses atlas text (no pictures are loaded). False, with `error`, on malformed text.
    bool parse(const std::string& text, std::string& error);
    // Loads each page picture through the texture cache, named relative to the
    // atlas' own folder (`folder` is "" or ends with '/'), and fills in page sizes
    // the text left out. False if a page is missing.
    bool loadPages(const std::string& folder = "");
    const AtlasRegion* findRegion(const std::string& name) const;
    const std::vector<AtlasPage>& pages() const { return pages_; }
    const std::vector<AtlasRegion>& regions() const { return regions_; }

private:
    void computeUVs();
    std::vector<AtlasPage> pages_;
    std::vector<AtlasRegion> regions_;
};

} // namespace wf
