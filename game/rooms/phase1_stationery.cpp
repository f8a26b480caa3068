// The study's last task: the stationery goes into the drawer. Unlike the
// room's other tasks, the held item's own box decides, not the finger: an item
// is placed as soon as it overlaps the generous zone around its own place, and
// only its own place takes it.
#include "game/rooms/phase1_stationery.h"

#include "engine/actions/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/sprite.h"
#include "game/app/globals.h"
#include "game/app/placement.h"
#include "game/effects/particle_setup.h"
#include "game/effects/sound_action.h"
#include "game/panel/setting_panal.h"

using namespace wf;

namespace {

struct Place {
    Vec2 slot;  // in the drawer (x moves left by the tall phone's inset)
    Vec2 start; // on the desk; (0, 0): the item starts in its place
};

const Place kPlaces[StationeryTask::kItems + 1] = {
    {{0, 0}, {0, 0}},         {{60, 117}, {0, 0}},      {{112, 125}, {260, 625}},                           // books
    {{529, 181}, {0, 0}},     {{561, 150}, {839, 498}}, {{600, 150}, {900, 478}}, {{640, 181}, {672, 628}}, // pens
    {{256, 165}, {0, 0}},     {{290, 87}, {433, 461}},  {{351, 78}, {524, 645}},  {{394, 171}, {587, 455}}, // colours
    {{786, 136}, {0, 0}},     {{826, 136}, {786, 422}}, {{866, 136}, {127, 494}}, {{906, 136}, {244, 411}},
    {{946, 136}, {293, 409}}, // pencils
};

// The compartment highlights of the books, colours, sketch pens and pencils (x moves with the inset).
const Vec2 kHintPoints[5] = {{0, 0}, {87, 115}, {336, 115}, {590, 115}, {860, 115}};
constexpr float kHintHeight = 2.3f;
constexpr float kZoneWidth = 100.0f, kZoneHeight = 150.0f;
constexpr float kLift = 80.0f;
constexpr float kDrawerDrop = 384.0f;
constexpr float kPlacedPause = 1.0f;
const char* const kRandomEffect = "table_Item_Random_Effect";

enum Group { kBooks = 1, kColours = 2, kPens = 3, kPencils = 4 };

Group groupOf(int item) {
    if (item <= 2) return kBooks;
    if (item <= 6) return kPens;
    if (item <= 10) return kColours;
    return kPencils;
}

// The picture of item i; colours and pencils draw theirs at random (repeats allowed).
std::string itemPicture(int i) {
    switch (groupOf(i)) {
    case kBooks: return formatString("Pencil_ColorView_Book%d.png", i);
    case kPens: return formatString("Pencil_Color_Skel%d.png", i - 2);
    case kColours: return formatString("Pencil_ColorView_Color%d.png", static_cast<int>(random32() % 7) + 1);
    default: return formatString("Pencil_Color_Pencil%d.png", static_cast<int>(random32() % 7) + 1);
    }
}

std::string shadowPicture(int i) {
    switch (groupOf(i)) {
    case kBooks: return formatString("Pencil_ColorView_Book%d_Shadow.png", i);
    case kPens: return "Pencil_Color_Skel_Shadow.png";
    case kColours: return "Pencil_ColorView_Color_Shadow.png";
    default: return "Pencil_Color_Pencil_Shadow.png";
    }
}

bool startsInPlace(int i) { return kPlaces[i].start == Vec2(0, 0); }

// A drawer point: placed by the design rule, then moved left by the tall phone's inset.
Vec2 drawerPoint(Vec2 p) { return designPoint(p.x, p.y) - Vec2(static_cast<float>(I5_Width), 0); }

} // namespace

void StationeryTask::create_SubLevel_Phase4() {
    const float sx = placementScaleX(), sy = placementScaleY();

    runOpeningPrompts(Sequence::create(DelayTime::create(1.5f),
                                       SoundAction::create("ARRANGE THE STATIONARY IN THE PROPER PLACE.mp3")));
    doneCount = kInPlaceAtStart;

    // The tall-phone pictures are drawn for that screen; the normal ones are stretched.
    const float bx = isIphone5 ? 1.0f : sx, by = isIphone5 ? 1.0f : sy;
    const Vec2 middle = designPoint(512, 384);
    lowerBackground = addSprite(this, pictureFor("Phase1_4_backGround_Down.png", "Phase1_4_backGround_Down_I5.png"),
                                middle, kTaskZ, bx, by);
    drawerCover =
        addSprite(this, pictureFor("Phase1_4_backGround_Down_Close.png", "Phase1_4_backGround_Down_Close_I5.png"),
                  middle, kDeskTopZ, bx, by);
    upperBackground = addSprite(this, pictureFor("Phase1_4_backGround_up.png", "Phase1_4_backGround_up_I5.png"), middle,
                                kDeskTopZ, bx, by);
    // The drawer opens: its front slides down out of sight.
    drawerCover->runAction(Sequence::create(
        DelayTime::create(1.0f),
        Spawn::create(MoveBy::create(1.0f, Vec2(0, -kDrawerDrop * sy)), SoundAction::create("Drawer open.mp3", 1.0f))));

    for (int i = 1; i <= kItems; ++i) {
        stationerySlots[i] = drawerPoint(kPlaces[i].slot);
        stationeryStarts[i] =
            startsInPlace(i) ? stationerySlots[i] : designPoint(kPlaces[i].start.x, kPlaces[i].start.y);
    }

    for (int i = 1; i <= kItems; ++i) {
        const bool inPlace = startsInPlace(i);
        Sprite* item = addSprite(this, itemPicture(i), stationeryStarts[i], inPlace ? kPlacedZ : kLooseZ, 0.0f, 0.0f);
        item->setTag(i);
        const Size size = item->getContentSize();
        // Sketch pens 3 and 4 are shorter, and so are their shadows.
        stationeryShadows[i] = addSprite(item, shadowPicture(i), Vec2(size.width / 2 - 5, size.height / 2 - 5), -1,
                                         1.0f, (i == 5 || i == 6) ? 0.9f : 1.0f);
        if (inPlace) {
            item->setOpacity(kPlacedOpacity);
            stationeryShadows[i]->setVisible(false);
        } else {
            item->setRotation(static_cast<float>(random32() % 360) + 1);
        }
        item->runAction(Sequence::create(DelayTime::create(1.0f), ScaleTo::create(0.3f, 1.1f * sx, 1.1f * sy),
                                         ScaleTo::create(0.2f, sx, sy)));
        stationery[i] = item;
    }

    playTaskPrompt(nullptr);

    for (int k = 1; k <= 4; ++k) {
        const float hx = sx, hy = kHintHeight * sy;
        Sprite* hint = addSprite(this, "Phs3_DressView_basket_Hint.png", drawerPoint(kHintPoints[k]), kTaskZ, hx, hy);
        hint->setVisible(false);
        hint->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(0.2f, hx + 0.05f * sx, hy + 0.05f * sy), ScaleTo::create(0.2f, hx, hy))));
        groupHints[k] = hint;
    }

    scheduleHintPops(kRandomEffect, [this] { table_Item_Random_Effect(); });
    // From the loose book to the book already in the drawer.
    demonstrate(stationery[2]->getPosition() + Vec2(50 * sx, -40 * sy),
                stationery[1]->getPosition() + Vec2(40 * sx, -50 * sy));
}

Rect StationeryTask::dropZone(int slot) const {
    const float w = kZoneWidth * placementScaleX(), h = kZoneHeight * placementScaleY();
    return Rect(stationerySlots[slot].x - w / 2, stationerySlots[slot].y - h / 2, w, h);
}

Sprite* StationeryTask::groupHintOf(int item) const { return groupHints[groupOf(item)]; }

void StationeryTask::table_Item_Random_Effect() {
    HintItems items;
    items.count = kItems;
    items.draw = [] { return static_cast<int>(random32() % kItems) + 1; };
    items.item = [this](int k) -> Node* { return stationery[k]; };
    // Items in place, the four that began there too, never pop.
    items.stillToDo = [this](int k) { return stationery[k]->getOpacity() == 255; };
    items.complete = [this] { runCompletion(4); };
    hintPop(items);
}

void StationeryTask::taskTouchBegan() {
    // Items in place stay there; one still growing in or flying back cannot be taken.
    const int i = itemUnderTouch(
        kItems, [this](int k) { return stationery[k]; },
        [this](int k) { return liesStill(stationery[k]) && stationery[k]->getOpacity() == 255; });
    if (i == 0) return;
    pickUp(stationery[i], i);
    stationeryShadows[i]->setVisible(false);
    groupHintOf(i)->setVisible(true);
}

void StationeryTask::taskTouchMoved() {
    if (selectedItem == 0) return;
    const int i = selectedItem;
    Sprite* item = stationery[i];
    const float sx = placementScaleX(), sy = placementScaleY();
    panel->hideSettingPanal();
    // It keeps its tilt while it is dragged.
    item->setPosition(touchPoint.x, touchPoint.y + kLift * sy);
    if (item->getOpacity() != 255 || !item->getBoundingBox().intersectsRect(dropZone(i))) return;

    item->setOpacity(kPlacedOpacity);
    item->setLocalZOrder(kPlacedZ);
    item->setRotation(0);
    item->setPosition(stationerySlots[i]);
    item->runAction(Sequence::create(ScaleTo::create(0.2f, 1.1f * sx, 1.1f * sy), ScaleTo::create(0.2f, sx, sy)));
    panel->showSettingPanal();
    doneCount += 1;
    particleLayer->ResetParticle(false, item->getPosition(), 0.0f);
    for (int k = 1; k <= 4; ++k) groupHints[k]->setVisible(false);
    if (doneCount < kItems) {
        appreciation_Vocal();
    } else {
        Audio::playEffect("YOU HAVE DONE A GREAT JOB.mp3");
        finishHintPops(kRandomEffect, [this] { table_Item_Random_Effect(); });
    }
    pauseInput(kPlacedPause);
    selectedItem = 0;
}

void StationeryTask::taskTouchEnded() {
    if (selectedItem == 0) return;
    const int i = selectedItem;
    Sprite* item = stationery[i];
    for (int k = 1; k <= 4; ++k) groupHints[k]->setVisible(false);
    // The hand comes back only while the child has placed nothing yet.
    handRule(kInPlaceAtStart + 1);
    // Over another item's place it was a wrong place; elsewhere it was just let go.
    for (int s = 1; s <= kItems; ++s) {
        if (item->getBoundingBox().intersectsRect(dropZone(s))) {
            wrong_Appreciation_Vocal();
            break;
        }
    }
    panel->showSettingPanal();
    if (item->getOpacity() == 255)
        stationeryShadows[i]->runAction(Sequence::create(DelayTime::create(0.2f), Show::create()));
    // It keeps its tilt and stays raised.
    item->runAction(Sequence::create(MoveTo::create(0.2f, stationeryStarts[i]),
                                     JumpBy::create(0.2f, Vec2(0, 0), 20 * placementScaleY(), 2)));
    selectedItem = 0;
    pauseInput();
}
