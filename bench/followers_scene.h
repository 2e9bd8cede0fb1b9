#pragma once

namespace bf {

class Engine;

// A scene of the weight of the multiply runner, for measuring frames in the window, headless and
// offscreen: a runner's track under its camera, the player and a crowd of 300 simple followers
// on kinematic bodies, each stepped towards its place every physics step, four pairs of
// see-through gates with labels over them, a HUD.
void BuildFollowers(Engine& e);

}  // namespace bf
