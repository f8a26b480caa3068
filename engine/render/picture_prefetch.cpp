// The remembered picture lists, one per screen name, and the one being noted.
#include "engine/render/picture_prefetch.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/render/texture.h"

namespace wf {

namespace {

struct PictureList {
    std::vector<std::string> files;
    std::unordered_set<std::string> seen;
    bool learnt = false; // from a build in this run, not an expectation
};

struct Lists {
    std::unordered_map<std::string, PictureList> byScreen;
    PictureList* noting = nullptr; // the screen being built, until it settles
    std::string notingName;
};

Lists& lists() {
    static Lists l;
    return l;
}

} // namespace

void PicturePrefetch::noteBuildOf(const std::string& screen) {
    PictureList& list = lists().byScreen[screen];
    list = PictureList();
    list.learnt = true;
    lists().noting = &list;
    lists().notingName = screen;
}

void PicturePrefetch::expect(const std::string& screen, const std::vector<std::string>& files) {
    PictureList& list = lists().byScreen[screen];
    if (list.learnt) return; // what this run's build looked up knows better
    list = PictureList();
    for (const std::string& file : files)
        if (list.seen.insert(file).second) list.files.push_back(file);
}

void PicturePrefetch::screenSettled() {
    lists().noting = nullptr;
    lists().notingName.clear();
}

const std::string& PicturePrefetch::screenBeingNoted() { return lists().notingName; }

void PicturePrefetch::pictureLookedUp(const std::string& file) {
    PictureList* list = lists().noting;
    if (list && list->seen.insert(file).second) list->files.push_back(file);
}

void PicturePrefetch::prefetch(const std::string& screen) {
    auto it = lists().byScreen.find(screen);
    if (it == lists().byScreen.end()) return;
    for (const std::string& file : it->second.files) TextureCache::prefetchImage(file);
}

std::vector<std::string> PicturePrefetch::picturesOf(const std::string& screen) {
    auto it = lists().byScreen.find(screen);
    return it == lists().byScreen.end() ? std::vector<std::string>() : it->second.files;
}

void PicturePrefetch::forgetAll() {
    lists().byScreen.clear();
    lists().noting = nullptr;
    lists().notingName.clear();
}

} // namespace wf
