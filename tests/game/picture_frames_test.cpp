// The study's picture-frame task: what the touch-only player cannot see for
// itself: the shelf order of each of the four shuffles with its pictures and
// outlines, and the wall that takes a frame only with an outline at rest
// exactly in its middle, after every scroll and back at the end.

#include <cctype>
#include <set>

#include "engine/base/random.h"
#include "engine/scene/sprite.h"
#include "game/rooms/phase1_picture_frames.h"
#include "game/rooms/praise_voices.h"
#include "tests/game/room_fixture.h"

namespace {

class PictureFramesTest : public wftest::RoomTest {
protected:
    PictureFramesTask* openFrames() {
        task = dynamic_cast<PictureFramesTask*>(openRoom(1, 3));
        return task;
    }
    // The number in a frame's or an outline's picture name ("Frame_View_Frame7.png" -> 7).
    static int pictureNumber(const std::string& file) {
        const size_t dot = file.rfind('.');
        size_t start = dot;
        while (start > 0 && std::isdigit(static_cast<unsigned char>(file[start - 1]))) --start;
        return std::stoi(file.substr(start, dot - start));
    }
    int hintsSince(double since) const {
        int n = 0;
        for (const std::string& f : effectsSince(since)) n += isHintVoice(f) ? 1 : 0;
        return n;
    }
    PictureFramesTask* task = nullptr;
};

TEST_F(PictureFramesTest, EachShuffleStandsTheFramesByItsTable) {
    const float orders[4][4] = {{400, 150, 890, 650}, {890, 650, 400, 150}, {890, 650, 150, 400}, {400, 650, 890, 150}};
    std::set<int> seen;
    for (uint32_t seed = 1; seed <= 60 && seen.size() < 4; ++seed) {
        SCOPED_TRACE(seed);
        wf::seedRandom(seed);
        ASSERT_NE(openFrames(), nullptr);
        int order = -1;
        for (int a = 0; a < 4; ++a) {
            bool same = true;
            for (int i = 1; i <= 4; ++i) same = same && task->frameHomes[i] == wf::Vec2(orders[a][i - 1], 180);
            if (same) order = a;
        }
        ASSERT_NE(order, -1) << "the shelf order is none of the four";
        seen.insert(order);
        for (int i = 1; i <= 4; ++i) {
            const int picture = pictureNumber(task->pictureFrames[i]->getFileName());
            EXPECT_TRUE(picture == 2 * i - 1 || picture == 2 * i) << "frame " << i << " shows picture " << picture;
            EXPECT_EQ(pictureNumber(task->wallTargets[i]->getFileName()), picture) << "its outline is drawn for it";
            EXPECT_EQ(task->pictureFrames[i]->getPosition(), task->frameHomes[i]);
            EXPECT_EQ(task->frameShadows[i]->getPosition(), task->frameHomes[i] - wf::Vec2(0, 70));
            EXPECT_EQ(task->wallTargets[i]->getPosition(), wf::Vec2(512 + 600 * (i - 1), 484));
            EXPECT_EQ(task->wallTargets[i]->getTag(), i);
        }
    }
    EXPECT_EQ(seen.size(), 4u) << "every shuffle comes up";
}

TEST_F(PictureFramesTest, OnlyTheOutlineAtRestInTheMiddleTakesItsFrame) {
    ASSERT_NE(openFrames(), nullptr);
    advanceTo(2.1);
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE("outline " + std::to_string(k));
        ASSERT_EQ(task->wallTargets[k]->getPositionX(), 512.0f) << "exactly in the middle";
        wf::Sprite* frame = task->pictureFrames[k];
        while (frame->getNumberOfRunningActions() > 0) frames(1);
        press(frame->getPosition());
        moveTo(task->wallTargets[k]->getPosition());
        ASSERT_EQ(task->doneCount, k) << "hung";
        EXPECT_EQ(frame->getPosition(), task->wallTargets[k]->getPosition());
        if (k == 4) break;
        lift();

        // The wall scrolls from 1 s to 1.5 s after the hang; touch is back from 1 s.
        advance(1.1);
        ASSERT_TRUE(task->isTouchEnabled());
        wf::Sprite* next = task->pictureFrames[k + 1];
        wf::Sprite* outline = task->wallTargets[k + 1];
        ASSERT_GT(outline->getNumberOfRunningActions(), 0) << "the wall is scrolling";
        press(next->getPosition());
        for (int f = 0; f < 40 && outline->getNumberOfRunningActions() > 0; ++f) {
            moveTo(outline->getPosition()); // the finger keeps up with the moving outline
            EXPECT_EQ(task->doneCount, k) << "no frame is hung during the scroll";
        }
        ASSERT_EQ(outline->getNumberOfRunningActions(), 0);
        EXPECT_EQ(outline->getPositionX(), 512.0f);
        EXPECT_EQ(task->wallTargets[k]->getPositionX(), -88.0f);
        EXPECT_EQ(task->pictureFrames[k]->getPositionX(), -88.0f) << "the hung frame went with its outline";
        // Back to the shelf, to be taken again at rest.
        moveTo(task->frameHomes[k + 1]);
        lift();
        advance(1.1);
    }
    lift();
    // After the fourth the wall goes back: outline 1 with frame 1 in the middle, the others to the right.
    advance(1.0 + 1.5 + 0.1);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(task->wallTargets[k]->getPosition(), wf::Vec2(512 + 600 * (k - 1), 484)) << k;
        EXPECT_EQ(task->pictureFrames[k]->getPosition(), task->wallTargets[k]->getPosition()) << k;
    }
    EXPECT_TRUE(Level1_Sub_Level_Finished[3]);
}

// A frame taken while the wall still scrolls, held where the next outline comes to
// rest, and lifted at a moment of the scroll: once the outline has arrived the
// release hangs the right frame; during the scroll, or for the wrong frame, it sends
// the frame home with a hint.
struct HeldRelease {
    const char* what;
    bool rightFrame;
    bool waitForTheOutline;
    bool hung;
};
const HeldRelease kHeldReleases[] = {
    {"the right frame, the outline arrived", true, true, true},
    {"the right frame, the wall still moving", true, false, false},
    {"the wrong frame, the outline arrived", false, true, false},
};

void PrintTo(const HeldRelease& release, std::ostream* os) { *os << release.what; }

class HeldReleaseTest : public PictureFramesTest, public ::testing::WithParamInterface<HeldRelease> {};

TEST_P(HeldReleaseTest, ReleaseOverTheMiddle) {
    const HeldRelease& c = GetParam();
    ASSERT_NE(openFrames(), nullptr);
    advanceTo(2.1);
    while (task->pictureFrames[1]->getNumberOfRunningActions() > 0) frames(1);
    press(task->pictureFrames[1]->getPosition());
    moveTo(task->wallTargets[1]->getPosition());
    lift();
    ASSERT_EQ(task->doneCount, 1);

    advance(1.1); // the wall is scrolling outline 2 in
    wf::Sprite* outline = task->wallTargets[2];
    ASSERT_GT(outline->getNumberOfRunningActions(), 0);
    const int taken = c.rightFrame ? 2 : 3;
    wf::Sprite* frame = task->pictureFrames[taken];
    press(frame->getPosition());
    ASSERT_EQ(task->selectedItem, taken);
    moveTo(wf::Vec2(512, 484)); // where the outline comes to rest; the finger holds still
    if (c.waitForTheOutline)
        while (outline->getNumberOfRunningActions() > 0) frames(1);
    ASSERT_EQ(task->doneCount, 1) << "nothing hung before the release";
    const double released = now();
    lift();
    EXPECT_EQ(task->doneCount, c.hung ? 2 : 1) << c.what;
    EXPECT_EQ(hintsSince(released), c.hung ? 0 : 1) << c.what;
    advance(0.6);
    if (c.hung) {
        EXPECT_EQ(frame->getOpacity(), PictureFramesTask::kHungOpacity);
        EXPECT_EQ(frame->getPosition(), outline->getPosition());
    } else {
        EXPECT_EQ(frame->getPosition(), task->frameHomes[taken]) << "home again";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HeldReleaseTest, ::testing::ValuesIn(kHeldReleases));

} // namespace
