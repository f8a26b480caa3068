// The room map's layout: the building with its backgrounds, sky, clouds, paths,
// window frames and trees; the room pictures behind it that carry the tap
// areas; the three room views drawn in the look their completion flags give
// them, each with its monkey and hint sparkles; the two buttons and the
// invisible markers over the monkeys.
#include <string>

#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/particles/particle_system.h"
#include "engine/render/texture.h"
#include "engine/skeleton/skeleton.h"
#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "game/app/globals.h"
#include "game/app/placement.h"
#include "game/screens/level_screen.h"

using namespace wf;

namespace {

// Things in a room view are placed in the view's own units and shrunk by this, so 100 units in a
// room cover 78 in the building. nearThingTaskAt divides by the view's scale to turn its reach
// back into room units.
constexpr float kRoomViewScale = 0.78f;
// The x also sets the direction in startClouds: above 512 a cloud drifts left, otherwise right.
const Vec2 kCloudStarts[6] = {{1500, 900}, {-500, 1300}, {1500, 1700}, {-500, 2100}, {1500, 2500}, {-500, 2900}};
const Vec2 kTreePositions[4] = {{879, 314}, {200, 250}, {130, 290}, {925, 250}};
// Indexed by room number 1 to 3; entry 0 is only a filler, here and in the next table.
const float kFrameHeights[4] = {0, 1160, 1775, 2390};
const float kRoomViewHeights[4] = {0, 770, 1385, 2010};
// A name's position here is the second index into sparkles, so reordering the names changes which
// effect each slot holds.
const char* const kSparkleFiles[7] = {
    "characterSparkle_blue_wide.plist", "characterSparkle_cyan_wide.plist", "characterSparkle_cyan.plist",
    "characterSparkle_red_wide.plist",  "characterSparkle_red.plist",       "characterSparkle_yellow_wide.plist",
    "characterSparkle_yellow.plist",
};

// The room pictures lie under the building's opaque backgrounds wherever it scrolls: only
// their boxes take taps. Noted before any map is built, so that not even the first
// visit's prefetch, at the title's play button, decodes them.
const bool kRoomPicturesCovered = [] {
    // The constant exists for this loop, which runs while it is being initialised; its value is
    // simply true and is handed to setCovered in buildBuilding.
    for (int room = 1; room <= 3; ++room) TextureCache::noteCovered(formatString("Level%d_Dirty_Room.png", room));
    return true;
}();

// Building sprites take the placement rule's axis factors as their scales.
Sprite* buildingSprite(const std::string& file, float x, float y) {
    Sprite* sprite = Sprite::create(file);
    sprite->setScale(placementScaleX(), placementScaleY());
    sprite->setPosition(x, y);
    return sprite;
}

} // namespace

// Task 0 means scenery: the sprite is drawn but gets neither a hint nor a tap record. The sprite
// is returned so that the caller can hide, move or retexture it according to the completion flags.
Sprite* LevelScreen::addObject(Node* parent, const char* file, float x, float y, int z, int room, int task) {
    Sprite* sprite = Sprite::create(file);
    sprite->setPosition(x, y);
    parent->addChild(sprite, z);
    if (task > 0) addHint(room, task, sprite);
    return sprite;
}

// Stores the node's scale as it stands at this call, so a node's final scale has to be set before
// it is registered.
void LevelScreen::addHint(int room, int task, Node* node) {
    hintObjects_[room][task].push_back({node, node->getScaleX(), node->getScaleY()});
    addTapObject(room, task, node);
}

// Makes a thing tappable without giving it a hint. The node must be a direct child of the room's
// view, because thingTaskAt walks the view's children and both hit tests compare its box in view
// coordinates. The pointer is used on later taps, so the node must stay alive as long as its
// record.
void LevelScreen::addTapObject(int room, int task, Node* node) { tapObjects_[room].push_back({node, task}); }

// Has to run before buildRoomViews and startClouds, which use the building and the clouds made
// here.
void LevelScreen::buildBuilding() {
    // The building's faint black fill is a child of its own: a node's opacity carries
    // down to its children, so a fill of alpha 1 as the building itself would fade
    // every storey to nothing.
    building = Layer::create();
    building->setContentSize(Size(1024.0f, 3080.0f));
    addChild(building, 0);
    building->addChild(LayerColor::create(Color4B{0, 0, 0, 1}, 1024.0f, 3080.0f), -100);

    building->addChild(isIphone5 ? buildingSprite("Level_BG_1_i5.png", 512, 1320)
                                 : buildingSprite("Level_BG_1_Ipad.png", 512, 1024));
    building->addChild(isIphone5 ? buildingSprite("Level_BG_2_i5.png", 512, 3314)
                                 : buildingSprite("Level_BG_2_Ipad.png", 512, 2594));

    skyParticles = ParticleSystem::create("SkyParticle.plist");
    if (skyParticles) {
        skyParticles->setPosition(512, 2000);
        building->addChild(skyParticles);
    }
    for (int i = 0; i < 6; ++i) {
        clouds[i] = buildingSprite("Level_Cloud.png", kCloudStarts[i].x, kCloudStarts[i].y);
        building->addChild(clouds[i]);
    }
    lowerPath = buildingSprite("Level_Building_Down_Path.png", 512, 464);
    building->addChild(lowerPath);
    upperPath = buildingSprite("Level_Building_Upper_Path.png", 512, 2880);
    building->addChild(upperPath);

    // These hang on the screen itself, not on the building, because spotAt compares their boxes
    // with a point in screen coordinates. levelTaskAt then measures its areas from each picture's
    // position, so the y of 0 given here is no usable resting place for a tap.
    for (int room = 1; room <= 3; ++room) {
        roomPictures[room] = buildingSprite(formatString("Level%d_Dirty_Room.png", room), 512, 0);
        roomPictures[room]->setCovered(kRoomPicturesCovered);
        addChild(roomPictures[room], -1);
    }
    // All three storeys share one frame picture. Its z of 5 keeps it over the room view, which is
    // added later but without a z.
    for (int room = 1; room <= 3; ++room) {
        roomFrames[room] = buildingSprite("Level3_Levels_Frame.png", 512, kFrameHeights[room]);
        building->addChild(roomFrames[room], 5);
    }
    for (int i = 0; i < 4; ++i) {
        trees[i] = buildingSprite(formatString("Level_Tree%d.png", i + 1), kTreePositions[i].x, kTreePositions[i].y);
        building->addChild(trees[i], 5);
    }
}

// The view goes into the building before it is filled, so its contents scroll with the storey. The
// monkey and the sparkles come last and at z 100, above the room's things, whose z runs from 0 to
// 5.
void LevelScreen::buildRoomViews() {
    for (int room = 1; room <= 3; ++room) {
        Layer* view = Layer::create();
        // Scaled about its own middle, so it keeps its place in the storey.
        view->setAnchorPoint({0.5f, 0.5f});
        view->setScale(kRoomViewScale);
        view->setPosition(isIphone5 ? -20.0f : 0.0f, kRoomViewHeights[room]);
        building->addChild(view);
        roomViews[room] = view;
        if (room == 1) buildRoom1(view);
        if (room == 2) buildRoom2(view);
        if (room == 3) buildRoom3(view);
        buildMonkey(room, view);
        buildSparkles(room, view);
    }
}

// The flags are indexed by task, 1 to 4, and read once while building. In all three rooms a
// finished task hides, moves or swaps some things, but others of that task stay visible and
// tappable, so it can be opened again.
void LevelScreen::buildRoom1(Layer* view) {
    const bool* done = Level1_Sub_Level_Finished;
    addObject(view, "Phase1_MainView_background.png", 512, 384, 0, 1, 0);
    addObject(view, "Phs1_MV_BookRack1.png", 726, 466, 0, 1, 1);
    Sprite* rack2 = addObject(view, "Phs1_MV_BookRack2.png", 726, 466, 0, 1, 1);
    Sprite* rack3 = addObject(view, "Phs1_MV_BookRack3.png", 730, 280, 0, 1, 1);
    // The tidy rack is a new texture on an object already registered, so it keeps its tap record.
    // The hidden piece drops out by itself, since both hit tests skip invisible nodes.
    if (done[1]) {
        rack2->setTexture("Phs1_MV_BookRack4.png");
        rack3->setVisible(false);
    }
    addObject(view, "Phs1_MV_Table_Chair.png", 414, 320, 0, 1, 4);
    addObject(view, "Phs1_MV_Table.png", 414, 190, 0, 1, 4);
    Sprite* book = addObject(view, "Phs1_MV_Table_Book.png", 458, 258, 0, 1, 4);
    addObject(view, "Phs1_MV_Table_Light.png", 546, 333, 0, 1, 4);
    Sprite* pencil = addObject(view, "Phs1_MV_Table_pencil.png", 269, 286, 0, 1, 4);
    Sprite* scissors = addObject(view, "Phs1_MV_Table_Scissors.png", 350, 266, 0, 1, 4);
    if (done[4]) {
        book->setVisible(false);
        pencil->setVisible(false);
        scissors->setVisible(false);
    }
    // The z of 2 keeps the bin in front of the dust, which is added after it at the default z.
    addObject(view, "Phase1_MainView_Dustbin_Shadow.png", 641, 45, 2, 1, 2);
    addObject(view, "Phase1_MainView_Dustbin.png", 637, 126, 2, 1, 2);

    struct Dust {
        const char* file;
        Vec2 position;
        float scale, rotation;
        bool flipped;
    };
    static const Dust kDust[6] = {
        {"Floor_Cleaning_View_Dust1.png", {807, 96}, 0.5f, 0.0f, false},
        {"Floor_Cleaning_View_Dust2.png", {731, 165}, 0.5f, 0.0f, false},
        {"Floor_Cleaning_View_Dust3.png", {816, 200}, 0.5f, 0.0f, false},
        {"Floor_Cleaning_View_Dust1.png", {791, 154}, 0.2f, 0.0f, false},
        {"Floor_Cleaning_View_Dust2.png", {889, 119}, 0.5f, -90.0f, false},
        {"Floor_Cleaning_View_Dust3.png", {752, 66}, 0.5f, 45.0f, true},
    };
    for (const Dust& d : kDust) {
        // Dust does not go through addObject, which would register the sprite while its scale is
        // still 1; the hint record would then hold 1 instead of 0.5 or 0.2.
        Sprite* dust = Sprite::create(d.file);
        dust->setPosition(d.position);
        dust->setScale(d.scale);
        dust->setRotation(d.rotation);
        dust->setFlippedX(d.flipped);
        dust->setVisible(!done[2]);
        view->addChild(dust);
        addHint(1, 2, dust);
    }

    addObject(view, "Phs1_MV_Painting1.png", 756, 699, 0, 1, 3);
    Sprite* fallen = addObject(view, "Phs1_MV_Painting2.png", 196, 341, 0, 1, 3);
    if (done[3]) {
        fallen->setPosition(250, 450); // hung back on the wall
    } else {
        // The tilt makes the bounding box larger than the picture, so thingTaskAt also asks
        // pictureShowsAt before the painting takes a tap from the desk's things beneath its
        // corners.
        fallen->setRotation(-45.0f);
    }
}

void LevelScreen::buildRoom2(Layer* view) {
    const bool* done = Level2_Sub_Level_Finished;
    addObject(view, "Phase2_MainView_Background.png", 512, 384, 0, 2, 0);
    // One object with a picture chosen by the flag, so the rack has a single tap and hint record
    // in either state.
    addObject(view, done[1] ? "Phase2_MainView_Shoes_Table3.png" : "Phase2_MainView_Shoes_Table1.png", 919, 261, 0, 2,
              1);
    addObject(view, "Phase2_MainView_Window.png", 631, 551, 0, 2, 3);
    // The dirt lies exactly over the window and shares its task; once it is hidden, the same tap
    // reaches the window.
    addObject(view, "Phase2_MainView_Window_Dirt.png", 631, 551, 0, 2, 3)->setVisible(!done[3]);
    addObject(view, "Phase2_MainView_Games_Table.png", 313, 385, 0, 2, 2);
    addObject(view, "Phase2_MainView_Games_TV_Shadow.png", 307, 442, 0, 2, 2);
    addObject(view, "Phase2_MainView_Games_TV.png", 302, 504, 0, 2, 2);
    Sprite* cdFrame = addObject(view, "Phase2_MainView_Games_Cd_Frame.png", 310, 383, 0, 2, 2);
    Sprite* cassette1 = addObject(view, "Phase2_MainView_Games_Cassette1.png", 311, 277, 0, 2, 2);
    Sprite* cassette2 = addObject(view, "Phase2_MainView_Games_Cassette2.png", 806, 51, 0, 2, 2);
    Sprite* games = addObject(view, "Phase2_MainView_Games.png", 310, 216, 0, 2, 2);
    if (done[2]) {
        cdFrame->setTexture("Phase2_MainView_Games_Cd_Frame2.png");
        cassette1->setVisible(false);
        cassette2->setVisible(false);
        games->setVisible(false);
    }

    static const Vec2 kToys[10] = {{502, 58}, {604, 276}, {489, 289}, {163, 102}, {407, 105},
                                   {60, 236}, {200, 211}, {428, 169}, {105, 282}, {639, 78}};
    for (int i = 0; i < 10; ++i) {
        Sprite* toy =
            addObject(view, formatString("Phase2_MainView_Toy%d.png", i + 1).c_str(), kToys[i].x, kToys[i].y, 2, 2, 4);
        Sprite* shadow = Sprite::create(formatString("Phase2_MainView_Toy%d_Shadow.png", i + 1));
        // The shadow is placed in the toy's own coordinates, 5 left of and 5 below its middle: for
        // a toy of 100 by 80 that is (45, 35). As a child at z -1 it is drawn behind the toy and
        // disappears with it.
        const Size size = toy->getContentSize();
        shadow->setPosition(size.width / 2.0f - 5.0f, size.height / 2.0f - 5.0f);
        toy->addChild(shadow, -1);
        toy->setVisible(!done[4]);
    }
    // Added after the toys but at z 0, so the toys at z 2 stay in front of the sofa and table.
    addObject(view, "Phase2_MainView_Sofa2.png", 24, 179, 0, 2, 4);
    addObject(view, "Phase2_MainView_Table.png", 553, 190, 0, 2, 4);
    // The wall's clock hangs in the television's corner, the painting over the sofa.
    addTapObject(2, 2, addObject(view, "Phase2_MainView_Clock.png", 137, 635, 0, 2, 0));
    addTapObject(2, 4, addObject(view, "Phase2_MainView_Painting.png", 49, 497, 0, 2, 0));
}

void LevelScreen::buildRoom3(Layer* view) {
    const bool* done = Level3_Sub_Level_Finished;
    addObject(view, "Phase3_MainView_Background.png", 512, 384, 0, 3, 0);
    addObject(view, "phs3_MV_Cleaner.png", 172, 152, 5, 3, 1);
    addObject(view, "Phase3_MainView_Dirt.png", 733, 127, 0, 3, 1)->setVisible(!done[1]);
    addObject(view, "Phas3_MV_Mirror2.png", 74, 378, 2, 3, 2);
    addObject(view, "Phas3_MV_Mirror_Dirt.png", 76, 381, 2, 3, 2)->setVisible(!done[2]);
    addObject(view, done[3] ? "Phs3_MV_BookRack2.png" : "Phs3_MV_BookRack1.png", 293, 468, 0, 3, 3);
    addObject(view, "Phase3_MV_Bed_Down2.png", 909, 374, 0, 3, 4);
    addObject(view, "Phase3_MV_Bed_Up2.png", 909, 374, 2, 3, 4);
    addObject(view, "Phase3_MV_Bed_Pillow1.png", 936, 426, 0, 3, 4);
    // At z 1 the pillow lies between the lower bed picture at z 0 and the upper one at z 2, and it
    // keeps that layer when the finished room moves it.
    Sprite* pillow2 = addObject(view, "Phase3_MV_Bed_Pillow2.png", 669, 298, 1, 3, 4);
    addObject(view, "Phase3_MV_Bed_Sheet2.png", 860, 353, 0, 3, 4);
    addObject(view, "Phs3_MV_Basket_back.png", 839, 178, 3, 3, 4);
    Sprite* basketFront = addObject(view, "Phs3_MV_Basket_Front.png", 839, 178, 3, 3, 4);
    Sprite* teddy = addObject(view, "Phase3_MainView_Teddy.png", 447, 242, 3, 3, 4);

    static const Vec2 kClothes[6] = {{434, 74}, {291, 239}, {807, 355}, {602, 205}, {985, 212}, {677, 60}};
    for (int i = 0; i < 6; ++i) {
        // At z 1 it is drawn over the lower bed picture and under the upper one at z 2; the others
        // at z 3 lie in front of both.
        const int z = (i == 2) ? 1 : 3; // the third lies half under the bed
        addObject(view, formatString("Phase3_Dirty_Cloth%d.png", i + 1).c_str(), kClothes[i].x, kClothes[i].y, z, 3, 4)
            ->setVisible(!done[4]);
    }
    Sprite* dresses = Sprite::create("Phs3_MV_Basket_Dresses.png");
    const Size front = basketFront->getContentSize();
    // In the basket's mouth, its top over the rim (30 below the picture's top): drawn at
    // the middle, the front hid it.
    dresses->setPosition(front.width / 2.0f, front.height - 30.0f);
    dresses->setVisible(done[4]);
    // Being a child of the basket's front at z -1 puts the dresses behind the front yet over the
    // basket's back, which is a separate, earlier sibling. They have no tap record of their own.
    basketFront->addChild(dresses, -1);
    if (done[4]) {
        pillow2->setPosition(800, 426);
        teddy->setPosition(510, 470);
    }
    // The desk and its clock stand beside the clothes shelf.
    addTapObject(3, 3, addObject(view, "Phs3_MV_Desk.png", 568, 383, 0, 3, 0));
    addTapObject(3, 3, addObject(view, "Phs3_MV_Clock.png", 620, 454, 0, 3, 0));
}

// If the skeleton cannot be made, the room simply has no monkey: characters is not set here, and
// monkeyAt answers false for a null entry.
void LevelScreen::buildMonkey(int room, Layer* view) {
    SkeletonAnimation* monkey = SkeletonAnimation::create("Level_Monkey.json", "Level_Monkey.atlas", 1.0f);
    if (!monkey) return;
    monkey->setScale(0.5f);
    monkey->setTimeScale(1.0f);
    monkey->setToSetupPose();
    monkey->setAnimation(1, "Idle", false);
    monkey->setPosition(room == 3 ? 900.0f : 200.0f, 10.0f);
    view->addChild(monkey, 100);
    // Stored before the shadow is tried, so a failed shadow still leaves a monkey that can be
    // tapped.
    characters[room] = monkey;

    SkeletonAnimation* shadow =
        SkeletonAnimation::create("Level_Monkey_Shadow.json", "Level_Monkey_Shadow.atlas", 1.0f);
    if (!shadow) return;
    shadow->setToSetupPose();
    shadow->setAnimation(1, "Idle", false);
    // The offset is in the monkey's units: 5 down becomes 2.5 in the room at scale 0.5, and about
    // 2 in the building. The shadow is a skeleton of its own and inherits only the monkey's
    // placement, so it needs its own animation calls.
    shadow->setPosition(0.0f, -5.0f);
    monkey->addChild(shadow, -1);
    characterShadows[room] = shadow;
}

// All seven effects are made in advance and stopped at once, so they emit nothing until one is
// started. A file that fails to load is skipped and leaves only its own slot unset.
void LevelScreen::buildSparkles(int room, Layer* view) {
    for (int i = 0; i < 7; ++i) {
        ParticleSystem* sparkle = ParticleSystem::create(kSparkleFiles[i]);
        if (!sparkle) continue;
        sparkle->setPosition(810, 274);
        view->addChild(sparkle, 100);
        sparkle->stopSystem();
        sparkles[room][i] = sparkle;
    }
}

void LevelScreen::buildButtons() {
    const float inset = static_cast<float>(I5_Width);
    auto callback = [this](MenuItem* item) { level_Button_Clocked(item); };
    // The item and menu come in as references to the pointers, so the lambda fills the screen's
    // own members. The same picture serves as the normal and the pressed state.
    auto button = [&](const char* file, int tag, float y, MenuItemSprite*& item, Menu*& menu) {
        item = MenuItemSprite::create(file, file, callback);
        item->setTag(tag);
        item->setScale(placementScaleX(), placementScaleY());
        menu = Menu::create(item);
        menu->setPosition(60.0f - inset, y);
        addChild(menu, 100);
        const float rest = item->getScaleX();
        // The random wait is drawn once, when the action is made, and then repeats: a draw of 0.5
        // gives 3 s of rest before each 1 s pulse. Separate draws keep the two buttons from
        // pulsing in step.
        item->runAction(
            RepeatForever::create(Sequence::create(DelayTime::create(2.0f + 2.0f * random01()),
                                                   ScaleTo::create(0.5f, rest + 0.1f), ScaleTo::create(0.5f, rest))));
    };
    button("Setting_Home.png", kHomeTag, 710, homeItem, homeMenu);
    button("Setting_Multi.png", kLanguageTag, 610, languageItem, languageMenu);

    for (int room = 1; room <= 3; ++room) {
        Sprite* marker = Sprite::create("Level_Tree2.png");
        marker->setScale(0.8f * placementScaleX(), 0.8f * placementScaleY());
        // Never drawn, and no longer a hit area: a tap goes by the monkey as it is drawn,
        // and this box, larger and offset, covered the room's things beside it.
        marker->setVisible(false);
        addChild(marker, 1000);
        characterMarkers[room] = marker;
    }
}

void LevelScreen::startClouds() {
    for (int i = 0; i < 6; ++i) {
        const Vec2 start = kCloudStarts[i];
        // A start at 1500 ends at -500, and one at -500 ends at 1500, so every cloud crosses the
        // whole 1024 width of the building.
        const float dx = start.x > 512.0f ? -2000.0f : 2000.0f;
        const float seconds = 8.0f + 4.0f * random01();
        // The near-instant MoveTo puts the cloud back on its exact start, so repeated drifts add
        // up no error. Both ends lie well outside the building, 500 to the left and 476 to the
        // right. Each cloud keeps its one random duration of 8 to 12 s.
        clouds[i]->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(seconds, Vec2(dx, 0)), MoveTo::create(0.001f, start))));
    }
}
