// How the game moves between screens: the round-fade transition and the scene
// factories of every screen, so that a screen can open another without knowing
// its class.
#pragma once

#include <string>
#include <vector>

namespace wf {
class Scene;
}

// Replaces the running scene with `scene` through the round fade of d seconds
// (an overlay circle closes to the centre, the scenes swap, it opens again).
void replaceSceneWithRoundFade(float d, wf::Scene* scene);
// Replaces the running scene at once (next frame).
void replaceSceneDirectly(wf::Scene* scene);

// Scene factories. Each notes the pictures its screen looks up (PicturePrefetch).
wf::Scene* createSplashScene();
wf::Scene* createTitleScene();   // Baby_Main_Screen
wf::Scene* createRoomMapScene(); // LevelScreen
// The room of WhichLevel-style number r: 1 Phase1, 2 Phase2, 3 Phase3, on task Sub_Level; nullptr otherwise.
wf::Scene* createRoomScene(int room);

// The tap that opens a screen calls these at once: the pictures that screen used the
// last time it was built decode while the press, the pause and the fade play.
void prefetchTitleScene();
void prefetchRoomMapScene();
void prefetchRoomScene(int room, int task);
// The names every screen's pictures are remembered under, title, map and each task.
std::vector<std::string> screenPictureLists();
