// The bedroom's mirror cleaning: the mirror's dirt and its prompts, its 83
// bubble spots and where its tools stand and touch (the bottle's probe at its
// nozzle, the sponge's at its middle); the two passes themselves are the
// spray-and-wipe helper's.
#include "game/rooms/phase3_mirror_cleaning.h"

#include "engine/actions/actions.h"
#include "engine/scene/sprite.h"
#include "game/app/placement.h"
#include "game/effects/sound_action.h"

using namespace wf;

namespace {

// The foam spots, row by row from the bottom of the mirror.
const Vec2 kSpots[MirrorCleaningTask::kFoamSpots] = {
    {333, 240}, {397, 235}, {450, 240}, {510, 235}, {570, 230}, {630, 230}, {690, 240}, {300, 273}, {360, 283},
    {420, 273}, {480, 278}, {540, 283}, {600, 273}, {660, 275}, {720, 278}, {290, 310}, {350, 300}, {410, 305},
    {470, 300}, {530, 310}, {590, 305}, {650, 300}, {710, 305}, {270, 350}, {340, 340}, {410, 345}, {470, 340},
    {540, 350}, {610, 345}, {670, 340}, {730, 345}, {260, 380}, {320, 390}, {380, 385}, {450, 380}, {520, 390},
    {570, 380}, {640, 385}, {720, 390}, {250, 430}, {320, 425}, {390, 435}, {460, 430}, {520, 425}, {590, 430},
    {660, 435}, {730, 430}, {260, 465}, {320, 470}, {380, 460}, {440, 460}, {500, 465}, {560, 460}, {620, 470},
    {670, 465}, {730, 460}, {270, 500}, {330, 505}, {390, 500}, {450, 500}, {510, 505}, {570, 505}, {630, 500},
    {700, 505}, {280, 545}, {340, 550}, {400, 540}, {460, 545}, {520, 540}, {580, 545}, {640, 550}, {700, 540},
    {310, 580}, {370, 585}, {430, 575}, {500, 580}, {560, 585}, {350, 620}, {420, 625}, {490, 620}, {560, 625},
    {620, 620}, {630, 575},
};

// What differs on this glass from the window's.
const SprayAndWipe::Layout kMirrorLayout{
    .spots = kSpots,
    .spotCount = MirrorCleaningTask::kFoamSpots,
    .foamToEndSpraying = MirrorCleaningTask::kSprayPhaseEnd,
    .toolHome = {900, 300},
    .sprayPicture = "Phase3_Mirror_View_Spray.png",
    .wiperPicture = "Phase3_Mirror_View_Sponge.png",
    .shadowPicture = "Phase3_Mirror_View_Spray_Shadow.png",
    .sprayShadowDrop = 100,
    .wiperShadowDrop = 50,
    .nozzle = {-20, 95},
    .jetLeft = 40,
    .wiperLift = 50,
    .blade = {0, 0}, // the sponge wipes with its middle
    .wipePrompt = "USE THE SPONGUE .mp3",
    .task = 2,
    .cleanVoice = "WOW THE MIRROR IS SHINING NOW .mp3",
};

} // namespace

MirrorCleaningTask::MirrorCleaningTask()
    : SprayAndWipe(*this, kMirrorLayout, {sponge, spongeShadow, mirrorDirt, taskDone}) {}

void MirrorCleaningTask::create_SubLevel_Phase2() {
    runOpeningPrompts(Sequence::create(DelayTime::create(1.0f), SoundAction::create("YOU NEED TO CLEAN THE MIRROR.mp3"),
                                       SoundAction::create("SPRINKLE SOME SPRAY .mp3")));
    mirrorDirt = addSprite(this, "Phase3_Mirror_View_Dirt.png", designPoint(480, 410), kTaskZ, placementScaleX(),
                           placementScaleY());
    buildTools();
}
