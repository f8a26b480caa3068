// Screen classes from the window size in pixels.

#include <gtest/gtest.h>

#include "game/app/game_app.h"
#include "game/app/globals.h"

namespace {

struct ScreenCase {
    int w, h;
    bool phone, tallPhone;
    int inset;
};

const ScreenCase kScreens[] = {
    // small phones
    {480, 320, true, false, 0},
    {960, 640, true, false, 0},
    {320, 480, true, false, 0},
    {640, 960, true, false, 0},
    // tall phones: the inset only in landscape
    {568, 320, false, true, 44},
    {1136, 640, false, true, 44},
    {1334, 750, false, true, 44},
    {2208, 1242, false, true, 44},
    {320, 568, false, true, 0},
    {640, 1136, false, true, 0},
    {750, 1334, false, true, 0},
    {1242, 2208, false, true, 0},
    // other landscape windows: nothing
    {1024, 768, false, false, 0},
    {1280, 720, false, false, 0},
    {800, 480, false, false, 0},
    {2048, 1536, false, false, 0},
    // other portrait windows: small unless a tablet size or larger than 1000
    {600, 800, true, false, 0},
    {1000, 1000, true, false, 0}, // square counts as portrait
    {768, 1024, false, false, 0},
    {1536, 900, false, false, 0},
    {900, 2048, false, false, 0},
    {1080, 1920, false, false, 0},
};

TEST(ScreenClass, EveryWindowOfTheTable) {
    for (const ScreenCase& c : kScreens) {
        isIphone = !c.phone; // stale values from an earlier call must not survive
        isIphone5 = !c.tallPhone;
        I5_Width = 7;
        classifyScreen(c.w, c.h);
        EXPECT_EQ(isIphone, c.phone) << c.w << " x " << c.h;
        EXPECT_EQ(isIphone5, c.tallPhone) << c.w << " x " << c.h;
        EXPECT_EQ(I5_Width, c.inset) << c.w << " x " << c.h;
    }
    resetGameGlobals();
}

} // namespace
