#pragma once
// DemoRoom: a small furnished room with a kitten stand-in, built in code,
// shown by the window while the game has no scenes of its own (and with
// --scene demo). It shows off what the renderer does: the sun with soft
// shadows, the built-in shapes, a translucent vision-cone fan on the floor,
// sparkles, and a HUD panel with a shadow and text.

namespace engine {
class Scene;
}

// Fills scene with the room, its camera, its light and the HUD.
void buildDemoRoom(engine::Scene& scene);
