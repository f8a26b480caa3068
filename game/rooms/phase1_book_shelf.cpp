// The study's first task: seven loose books on a low shelf go up into the
// bookcase, each into the compartment of its kind. A book snaps into the
// lowest free slot of its compartment the moment the finger enters a free slot
// of that kind; the row of loose books then closes up and the next waiting
// book slides in from the right.
#include "engine/actions/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/sprite.h"
#include "game/app/globals.h"
#include "game/app/placement.h"
#include "game/effects/image_change.h"
#include "game/effects/particle_setup.h"
#include "game/effects/sound_action.h"
#include "game/panel/setting_panal.h"
#include "game/rooms/phase1_book_shelf.h"

using namespace wf;

namespace {

// Slot positions, normal and tall phone; slots 4(c-1)+1 .. 4c hold kind c.
const Vec2 kSlotPoints[BookShelfTask::kShelfSlots + 1][2] = {
    {{0, 0}, {0, 0}},         {{454, 684}, {464, 684}}, {{390, 682}, {405, 682}}, {{326, 682}, {340, 682}},
    {{264, 680}, {270, 680}}, {{855, 684}, {805, 684}}, {{778, 691}, {740, 685}}, {{703, 697}, {670, 687}},
    {{626, 700}, {590, 690}}, {{833, 453}, {790, 453}}, {{766, 456}, {725, 456}}, {{700, 460}, {660, 460}},
    {{634, 455}, {590, 455}}, {{456, 449}, {470, 449}}, {{390, 451}, {410, 451}}, {{325, 451}, {350, 451}},
    {{258, 448}, {285, 448}},
};

// Compartment frames of kind 1..4, normal and tall phone.
const Vec2 kFramePoints[BookShelfTask::kBookKinds + 1][2] = {
    {{0, 0}, {0, 0}},         {{349, 659}, {370, 659}}, {{724, 660}, {704, 660}},
    {{714, 453}, {694, 453}}, {{357, 452}, {377, 452}},
};

const Vec2 kRowPoints[5] = {{0, 0}, {160, 121}, {400, 141}, {640, 142}, {880, 128}};

// The held book floats this far above the finger, so the child sees it.
constexpr float kLift = 80.0f;
constexpr float kWaitingStep = 400.0f; // books 5 to 7 wait off screen, one step apart
constexpr float kRowCloseUp = 0.3f;
constexpr float kCompletionBurstDelay = 1.0f;

int slotKind(int slot) { return (slot - 1) / 4 + 1; }

std::string plainBook(int kind) { return formatString("Phase1_BookView_Self_Book%d.png", kind); }

} // namespace

void BookShelfTask::create_SubLevel_Phase1() {
    const float sx = placementScaleX(), sy = placementScaleY();
    const int layout = isIphone5 ? 1 : 0;

    playTaskPrompt("YOU NEED TO ARRANGE THE BOOKS PROPERLY.mp3");

    bottomShelf = addLowShelf();

    for (int s = 1; s <= kShelfSlots; ++s) {
        shelfSlots[s] = designPoint(kSlotPoints[s][layout].x, kSlotPoints[s][layout].y);
        const int c = slotKind(s);
        shelfBooks[s] =
            addSprite(this, formatString("Phase1_BookView_Ward_Book%d.png", c), shelfSlots[s], kTaskZ, sx, sy);
        shelfBooks[s]->setTag(c);
        shelfBooks[s]->setVisible(false);
    }
    // One book of each kind stands in its compartment from the start.
    for (int s : {1, 5, 9, 13}) shelfBooks[s]->setVisible(true);

    for (int i = 1; i <= 4; ++i) bottomSlots[i] = designPoint(kRowPoints[i].x, kRowPoints[i].y);

    itemCount = kLooseBooks;
    for (int i = 1; i <= itemCount; ++i) {
        const int k = i <= 4 ? i : generate_Random_Book(i);
        // Books 5 to 7 wait off screen to the right, one step apart.
        const Vec2 at = i <= 4 ? bottomSlots[i] : bottomBooks[i - 1]->getPosition() + Vec2(kWaitingStep * sx, 0);
        Sprite* book = addSprite(this, plainBook(k), at, kTaskZ, 0.0f, 0.0f);
        book->setTag(k);
        book->runAction(Sequence::create(DelayTime::create(1.0f), ScaleTo::create(0.3f, 1.1f * sx, 1.1f * sy),
                                         ScaleTo::create(0.2f, sx, sy)));
        bottomBooks[i] = book;
    }

    for (int c = 1; c <= kBookKinds; ++c) {
        const float fx = (isIphone5 ? 0.9f : 1.0f) * sx, fy = sy;
        Sprite* frame = addSprite(this, formatString("Phs1_Book_View_Frame_%d.png", c),
                                  designPoint(kFramePoints[c][layout].x, kFramePoints[c][layout].y), kTaskZ, fx, fy);
        frame->setVisible(false);
        frame->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(0.2f, fx + 0.05f * sx, fy + 0.05f * sy), ScaleTo::create(0.2f, fx, fy))));
        shelfFrames[c] = frame;
    }

    // Book 1 is always of kind 1. The demonstration ends on slot 2, the first
    // free place of that compartment, not on slot 1 where a book already
    // stands: a child who copies the hand exactly must see the book go in,
    // not hear "not there" (the straight path to slot 1 passes beside
    // slot 2's picture without touching it).
    demonstrate(bottomBooks[1]->getPosition(), shelfSlots[2]);
}

int BookShelfTask::generate_Random_Book(int index) {
    int k = static_cast<int>(random32() & 3) + 1;
    if (index >= 2) {
        while (k == bottomBooks[index - 1]->getTag()) k = static_cast<int>(random32() & 3) + 1;
    }
    return k;
}

void BookShelfTask::taskTouchBegan() {
    const int i = itemUnderTouch(
        itemCount, [this](int k) { return bottomBooks[k]; }, [](int) { return true; });
    if (i == 0) return;
    Sprite* book = bottomBooks[i];
    // An unfinished entry grow or slide stops where it is.
    book->stopAllActions();
    pickUp(book, i);
    const int kind = book->getTag();
    book->setTexture(formatString("Phase1_BookView_Self_Book%d_Shadow.png", kind));
    dragStart = book->getPosition();
    shelfFrames[kind]->setVisible(true);
}

void BookShelfTask::taskTouchMoved() {
    if (selectedItem == 0) return;
    Sprite* book = bottomBooks[selectedItem];
    const int kind = book->getTag();
    panel->hideSettingPanal();
    book->setPosition(touchPoint.x, touchPoint.y + kLift * placementScaleY());

    // The finger, not the book, must be over a free slot of the book's kind.
    bool overFreeSlot = false;
    for (int s = 1; s <= kShelfSlots && !overFreeSlot; ++s) {
        Sprite* slot = shelfBooks[s];
        overFreeSlot = slot->getTag() == kind && !slot->isVisible() && slot->getBoundingBox().containsPoint(touchPoint);
    }
    if (!overFreeSlot) return;

    // The book goes to the lowest free slot of its compartment, which keeps the
    // filled slots of a compartment always the lowest-numbered ones.
    Sprite* target = nullptr;
    for (int s = 4 * (kind - 1) + 1; s <= 4 * kind && !target; ++s)
        if (!shelfBooks[s]->isVisible()) target = shelfBooks[s];
    if (!target) return;

    panel->showSettingPanal();
    doneCount += 1;
    target->setVisible(true);
    shelfFrames[kind]->setVisible(false);
    particleLayer->ResetParticle(false, target->getPosition(), 0.0f);
    book->setVisible(false);
    // Parked off screen so the row's close-up skips it and no touch finds it.
    book->setPosition(kOffScreen);

    // The last book gets the completion voice instead of a praise.
    if (doneCount < itemCount) appreciation_Vocal();
    selectedItem = 0;
    bottom_Book_Entry_Effect();
}

void BookShelfTask::taskTouchEnded() {
    if (selectedItem == 0) return;
    Sprite* book = bottomBooks[selectedItem];
    const int kind = book->getTag();

    handRule();
    shelfFrames[kind]->setVisible(false);

    // A release over the bookcase earns a hint; one over the floor stays silent.
    for (int s = 1; s <= kShelfSlots; ++s) {
        if (shelfBooks[s]->getBoundingBox().containsPoint(touchPoint)) {
            wrong_Appreciation_Vocal();
            break;
        }
    }
    panel->showSettingPanal();

    book->runAction(Sequence::create(DelayTime::create(0.15f), ImageChange::create(plainBook(kind), 0.0f)));
    book->runAction(Sequence::create(MoveTo::create(0.2f, dragStart),
                                     JumpBy::create(0.2f, Vec2(0, 0), 20.0f * placementScaleY(), 2)));
    selectedItem = 0;
    pauseInput();
}

void BookShelfTask::bottom_Book_Entry_Effect() {
    // The first four books still in the row close up from the left; the next
    // waiting one slides in from the right, later ones keep waiting.
    int n = 1;
    for (int i = 1; i <= itemCount; ++i) {
        if (!bottomBooks[i]->isVisible()) continue;
        bottomBooks[i]->runAction(MoveTo::create(kRowCloseUp, bottomSlots[n]));
        if (n == 4) break;
        ++n;
    }
    if (doneCount >= itemCount) runCompletion(1, kCompletionBurstDelay, "WOW YOU ARRANGE ALL THE BOOKS.mp3");
}
