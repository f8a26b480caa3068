// How the game moves between screens: the round-fade transition and the scene
// factories of every screen, so that a screen can open another without knowing
// its class.
#pragma once

namespace wf {
class Scene;
}

// Replaces the running scene with `scene` through the round fade of d seconds
// (an overlay circle closes to the centre, the scenes swap, it opens again).
void replaceSceneWithRoundFade(float d, wf::Scene* scene);
// Replaces the running scene at once (next frame).
void replaceSceneDirectly(wf::Scene* scene);

// Scene factories (each defined with its screen).
wf::Scene* createSplashScene();
wf::Scene* createTitleScene();   // Baby_Main_Screen
wf::Scene* createRoomMapScene(); // LevelScreen
// The room of WhichLevel-style number r: 1 Phase1, 2 Phase2, 3 Phase3; nullptr otherwise.
wf::Scene* createRoomScene(int room);
