// The living room's third task: the window's glass, its dirt and its prompts,
// its 114 bubble spots and where its tools stand and touch; the two passes
// themselves are the spray-and-wipe helper's.
#include "game/rooms/phase2_window.h"

#include "engine/actions/actions.h"
#include "engine/scene/sprite.h"
#include "game/app/placement.h"
#include "game/effects/sound_action.h"

using namespace wf;

namespace {

// Bubble spots row by row, left to right: the left pane (rows 1 to 12, 78
// spots), then the right pane (rows 13 to 24, 36 spots).
const Vec2 kSpots[WindowCleaningTask::kFoamSpots] = {
    {210, 610}, {270, 615}, {330, 610}, {390, 605}, {450, 610}, {510, 610}, {570, 615}, // 1
    {220, 575}, {290, 580}, {350, 570}, {420, 575}, {480, 570}, {550, 580},             // 2
    {210, 530}, {280, 535}, {350, 530}, {420, 530}, {490, 535}, {560, 530},             // 3
    {220, 490}, {280, 485}, {350, 490}, {410, 485}, {480, 485}, {550, 490},             // 4
    {230, 450}, {290, 450}, {350, 455}, {410, 450}, {470, 445}, {540, 450},             // 5
    {210, 405}, {270, 400}, {340, 405}, {410, 400}, {480, 405}, {540, 405},             // 6
    {240, 360}, {310, 365}, {380, 360}, {450, 360}, {510, 365}, {560, 360},             // 7
    {220, 320}, {280, 315}, {340, 320}, {400, 315}, {460, 320}, {520, 315}, {580, 320}, // 8
    {230, 280}, {290, 275}, {350, 275}, {410, 280}, {470, 275}, {530, 280}, {580, 275}, // 9
    {220, 230}, {280, 235}, {340, 230}, {400, 235}, {460, 230}, {520, 235}, {580, 230}, // 10
    {230, 185}, {290, 190}, {350, 185}, {410, 185}, {470, 185}, {530, 190}, {580, 190}, // 11
    {220, 150}, {280, 145}, {340, 150}, {400, 150}, {460, 150}, {520, 145}, {580, 145}, // 12
    {670, 600}, {740, 605}, {800, 600},                                                 // 13
    {690, 560}, {740, 565}, {790, 560},                                                 // 14
    {670, 520}, {740, 515}, {800, 520},                                                 // 15
    {690, 480}, {740, 475}, {790, 480},                                                 // 16
    {670, 440}, {740, 435}, {800, 440},                                                 // 17
    {690, 400}, {740, 395}, {790, 400},                                                 // 18
    {670, 360}, {740, 365}, {800, 360},                                                 // 19
    {690, 315}, {740, 320}, {790, 315},                                                 // 20
    {670, 280}, {740, 275}, {800, 275},                                                 // 21
    {690, 235}, {740, 230}, {790, 235},                                                 // 22
    {670, 190}, {740, 195}, {800, 190},                                                 // 23
    {690, 150}, {740, 155}, {790, 150},                                                 // 24
};

// The tools' corner, and what differs on this glass from the mirror's.
const SprayAndWipe::Layout kWindowLayout{
    .spots = kSpots,
    .spotCount = WindowCleaningTask::kFoamSpots,
    .foamToEndSpraying = WindowCleaningTask::kFoamSpots,
    .toolHome = {900, 150},
    .sprayPicture = "Window_CleanerView_Spray.png",
    .wiperPicture = "Window_CleanerView_Cleaner_Tool.png",
    .shadowPicture = "Window_CleanerView_Spray_Shadow.png",
    .sprayShadowDrop = 100,
    .wiperShadowDrop = 90,
    .nozzle = {-40, 100}, // up and to the left of the bottle
    .jetLeft = 20,
    .wiperLift = 10,
    .blade = {0, 90}, // across the top of the wiper
    .wipePrompt = "TIME TO CLEAN IT .mp3",
    .task = 3,
    .cleanVoice = "LOOK THE GLASS IS TOTALY CLEAN NOW .mp3",
};

} // namespace

Vec2 WindowCleaningTask::spotPoint(int spot) { return kSpots[spot - 1]; }

WindowCleaningTask::WindowCleaningTask()
    : SprayAndWipe(*this, kWindowLayout, {wiper, wiperShadow, windowDirt, glassCleaned}) {}

void WindowCleaningTask::create_SubLevel_Phase3() {
    const float sx = placementScaleX(), sy = placementScaleY();
    runOpeningPrompts(Sequence::create(DelayTime::create(1.0f), SoundAction::create("IT'S TIME TO CLEAN THE GLASS.mp3"),
                                       SoundAction::create("SPRINKLE THE SPRAY .mp3")));

    windowGlass = addSprite(this, "Window_CleanerView_Window.png", designPoint(512, 384), kTaskZ, sx, sy);
    windowDirt = addSprite(this, "Window_CleanerView_Window_Dirt.png", designPoint(512, 384), kTaskZ, sx, sy);
    windowDirt->setOpacity(kActive);
    buildTools();
}
