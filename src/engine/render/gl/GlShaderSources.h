#pragma once
// The GLSL sources of the renderer's programs (GLSL 3.30 core).
//
//   lit        meshes: sun with wrapped diffuse, sky and ground ambient, a
//              soft highlight and rim, shadows from the shadow map (hard or
//              soft with a Poisson disc of PCF taps), distance fog
//   depth      meshes into the shadow map
//   particles  camera-facing soft round sprites, one instance per particle
//   composite  the 3D picture onto the screen: gamma, a soft shoulder for
//              the brightest colours, a faint
//              vignette and dither
//   ui         rounded rectangles, soft shadows, outlines, pictures and glyphs
//
// Colours arrive as authored (display values); the 3D programs light in
// linear space and the composite pass turns the result back.

namespace engine::glsl {

extern const char* const litVertex;
extern const char* const litFragment;
extern const char* const depthVertex;
extern const char* const depthFragment;
extern const char* const particleVertex;
extern const char* const particleFragment;
extern const char* const compositeVertex;
extern const char* const compositeFragment;
extern const char* const uiVertex;
extern const char* const uiFragment;

}  // namespace engine::glsl
