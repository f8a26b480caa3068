// The study's picture-frame task: what the touch-only player cannot see for
// itself: the shelf order of each of the four shuffles with its pictures and
// outlines, and the wall that takes a frame only with an outline at rest
// exactly in its middle, after every scroll and back at the end.

#include <cctype>
#include <set>

#include "engine/base/random.h"
#include "engine/scene/sprite.h"
#include "game/rooms/phase1_picture_frames.h"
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
    PictureFramesTask* task = nullptr;
};

TEST_F(PictureFramesTest, EachShuffleStandsTheFramesByItsTable) {
    const float orders[4][4] = {{400, 150, 900, 650}, {900, 650, 400, 150}, {900, 650, 150, 400}, {400, 650, 900, 150}};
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
        while (frame->getNumberOfRunningActions() > 0) frames(1); // not in a hint pop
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
        lift(); // over the outline: a hint, and the frame flies home
        advance(0.6);
        EXPECT_EQ(next->getPosition(), task->frameHomes[k + 1]);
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

} // namespace
