#pragma once
// The GLSL sources of the renderer's programs (GLSL 3.30 core).
//
//   lit        meshes: sun with wrapped diffuse, sky and ground ambient, a
//              soft highlight and rim, shadows from the shadow map (hard or
//              soft with a Poisson disc of PCF taps), distance fog
//   depth      meshes into the shadow map
//   particles  camera-facing soft round sprites, one instance per particle
//   composite  the 3D picture onto the screen, scaled, with a faint
//              vignette and dither, and the UI's layer over it
//   ui         rounded rectangles, soft shadows, outlines, pictures and
//              glyphs, in premultiplied colours for the UI's layer
//
// Colours arrive as authored (display values). The lit program lights in
// linear light and writes display values again (gamma and a soft shoulder
// for the brightest colours), so the scene buffer is 8 bits per channel and
// translucent things blend the way they were painted.

namespace engine::glsl {

extern const char* const litVertex;
extern const char* const litFragment;
extern const char* const depthVertex;
extern const char* const depthFragment;
extern const char* const particleVertex;
extern const char* const particleFragment;
extern const char* const compositeVertex;
extern const char* const compositeFragment;
extern const char* const uiLayerVertex;
extern const char* const uiLayerFragment;
extern const char* const uiVertex;
extern const char* const uiFragment;

}  // namespace engine::glsl
