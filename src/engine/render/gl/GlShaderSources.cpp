/*
 * Holds the GLSL sources as string pairs, a vertex and a fragment stage each: lit surfaces, depth
 * alone, particles, the composite, the UI layer's copy and the UI's shapes. Variants are picked
 * with #if, so SHADOWS, TEXTURED and SMOOTH_EDGES need a value in both stages of a pair that tests
 * them, or their inputs and outputs stop matching. Lit colour is worked out in linear light and
 * turned into display values at the end of the lit fragment stage, so the composite applies no
 * gamma of its own. Attribute locations and uniform names are shared with the C++ side; setting a
 * misspelt uniform is silently ignored by GL.
 */
#include "engine/render/gl/GlShaderSources.h"

namespace engine::glsl {

// Variants, by define: SHADOWS 0 (none), 1 (one filtered lookup) or 2 (four
// filtered lookups, two made by each pixel); TEXTURED 0 or 1.
const char* const litVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform vec4 uColor;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vTint;
#if TEXTURED
out vec2 vUv;
#endif
#if SHADOWS
uniform mat4 uLightViewProj;
uniform float uShadowNormalOffset;
out vec4 vLightSpace;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    vWorld = world.xyz;
    vNormal = n;
    // The material's colour times the vertex colour, in linear light: the
    // colour is the same over a mesh's face, so the conversion is made once
    // a vertex instead of once a pixel.
    vec4 tint = uColor * aColor;
    vTint = vec4(pow(max(tint.rgb, vec3(0.0)), vec3(2.2)), tint.a);
#if TEXTURED
    vUv = aUv;
#endif
#if SHADOWS
    // Looking the shadow up a little off the surface keeps it from shadowing itself.
    vLightSpace = uLightViewProj * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
#endif
    gl_Position = uViewProj * world;
}
)";

// uLightDir is the way the light travels and must have unit length. The wrap gives 0 at ndl -0.3,
// about 0.23 at 0 and 1 at 1. Shadow dims only diffuse and highlight; ambient and rim stay. In the
// pixel pair, own values 0.2 (even x) and 0.8 (odd x) give dFdx 0.6, so both become 0.5. A range
// of 40 fades shadows from 32 to 40. Fog is mixed before toDisplay, so its colour must be linear,
// and its range must start below its end. In toDisplay c = 1 gives grown 2.667 and comes out as
// 0.925.
const char* const litFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vTint;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
#if TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#if SHADOWS
in vec4 vLightSpace;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uShadowStrength;
uniform float uShadowDistance;
#endif
out vec4 fragColor;

// Back to display values: gamma, then a soft shoulder so a brightly lit
// surface rolls off instead of clipping to flat white. Colours up to 0.8
// stay as authored. A software rasteriser spends most of a pixel on pow
// and exp, so the gamma is a fit of square roots (within 0.6 of a display
// step of x^(1/2.2) up to 1.6) and the shoulder's exponential a short
// series (within 1.4 steps).
vec3 toDisplay(vec3 linear) {
    vec3 x = max(linear, vec3(0.0));
    vec3 s1 = sqrt(x), s2 = sqrt(s1), s3 = sqrt(s2);
    vec3 c = max(0.8436349 * s1 + 0.2436781 * s2 - 0.0675036 * s3 - 0.0197323 * x, vec3(0.0));
    vec3 t = max(c - 0.8, 0.0) / 0.2;
    vec3 grown = 1.0 + t * (1.0 + t * (0.5 + t * (1.0 / 6.0)));
    return min(c, 0.8) + 0.2 * (1.0 - 1.0 / grown);
}

// x^40 by squaring, for the highlight.
float pow40(float x) {
    float x2 = x * x, x4 = x2 * x2, x8 = x4 * x4, x16 = x8 * x8;
    return x16 * x16 * x8;
}

#if SHADOWS
float sunVisibility(float distance) {
    vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
    p.z -= 0.0008;
#if SHADOWS == 1
    float lit = texture(uShadowMap, p);
#else
    // Each lookup is itself a 2x2 filtered comparison; four on a rotated
    // grid give a smooth edge. A pixel makes two of the four, opposite
    // corners of the grid, and its neighbour across the row the other two
    // (a checker); the screen-space derivative within the rasteriser's
    // 2x2 block hands each of the pair the other's result, so both get all
    // four for the price of two.
    float o = uShadowTexel * 1.6;
    vec2 pixel = floor(gl_FragCoord.xy);
    vec2 a = mix(vec2(-0.75, -0.25), vec2(0.25, -0.75), mod(pixel.x + pixel.y, 2.0)) * o;
    float own = 0.5 * (texture(uShadowMap, vec3(p.xy + a, p.z)) + texture(uShadowMap, vec3(p.xy - a, p.z)));
    // dFdx is the right pixel's value less the left one's, for both of them.
    float lit = own + 0.5 * dFdx(own) * (1.0 - 2.0 * mod(pixel.x, 2.0));
#endif
    // Outside the map there is no shadow.
    bool outside = p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0;
    // Shadows fade out towards the end of their range instead of stopping at a line.
    lit = outside ? 1.0 : mix(lit, 1.0, smoothstep(uShadowDistance * 0.8, uShadowDistance, distance));
    return mix(1.0, lit, uShadowStrength);
}
#endif

void main() {
    vec4 base = vTint;
#if TEXTURED
    vec4 texel = texture(uTexture, vUv);
    base *= vec4(pow(max(texel.rgb, vec3(0.0)), vec3(2.2)), texel.a);
#endif
    vec3 albedo = base.rgb;
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toSun = -uLightDir;
    float ndl = dot(n, toSun);
    // Wrapped diffuse: the terminator is soft, as on a plush toy.
    float diffuse = clamp((ndl + 0.3) / 1.3, 0.0, 1.0);
    vec3 toCamera = uCameraPos - vWorld;
    float distance = length(toCamera);
#if SHADOWS
    float sun = sunVisibility(distance);
#else
    float sun = 1.0;
#endif
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 toEye = toCamera / max(distance, 1e-4);
    vec3 halfway = normalize(toSun + toEye);
    float highlight = pow40(max(dot(n, halfway), 0.0)) * 0.15 * step(0.0, ndl);
    float facing = 1.0 - max(dot(n, toEye), 0.0);
    float rim = facing * facing * facing * 0.15;
    vec3 color = albedo * (ambient + uLightColor * diffuse * sun + rim * uAmbientSky) + uLightColor * highlight * sun;
    float fog = smoothstep(uFogRange.x, uFogRange.y, distance);
    fragColor = vec4(toDisplay(mix(color, uFogColor, fog)), base.a);
}
)";

// uLightModel goes from the mesh's space to the light's clip space in one step. Position sits at
// location 0 as in litVertex, so the same vertex layout serves both.
const char* const depthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightModel;
void main() { gl_Position = uLightModel * vec4(aPosition, 1.0); }
)";

// Empty because the rasteriser writes depth without help, while GlShader::build always compiles a
// fragment stage.
const char* const depthFragment = R"(#version 330 core
void main() {}
)";

// Turns each particle to face the camera by building its quad from the camera's right and up axes,
// which must be unit vectors in world space. Corners run from -1 to 1, hence the half: a size of
// 0.2 m puts corner (1, 0) 0.1 m to the right. Locations 1 and 2 follow the field order of
// ParticleInstance.
const char* const particleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 world = aCentreSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * (aCentreSize.w * 0.5);
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Cuts the quad to a disc, since its corners lie at r = 1.41. Alpha is full up to r = 0.35, half
// at 0.675 and zero at the rim. The centre is mixed halfway to white, so pure red becomes (1, 0.5,
// 0.5) there. Alpha is not multiplied into the colour, unlike in the UI's output.
const char* const particleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    if (r >= 1.0) discard;
    // A bright core with a soft halo.
    float a = (1.0 - smoothstep(0.35, 1.0, r)) * vColor.a;
    vec3 c = mix(vColor.rgb, vec3(1.0), 0.5 * (1.0 - smoothstep(0.0, 0.4, r)));
    fragColor = vec4(c, a);
}
)";

// Variants, by define: SMOOTH_EDGES 0 or 1.
const char* const compositeVertex = R"(#version 330 core
uniform float uVignette;
uniform ivec2 uGrid;  // cells across and down
out vec2 vUv;
out float vShade;
void main() {
    // A grid of cells over the screen, six vertices a cell: the vignette
    // changes slowly enough to be worked out at the corners only.
    int cell = gl_VertexID / 6, corner = gl_VertexID % 6;
    const ivec2 corners[6] = ivec2[](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
    vec2 p = vec2(ivec2(cell % uGrid.x, cell / uGrid.x) + corners[corner]) / vec2(uGrid);
    vUv = p;
    vec2 d = p - 0.5;
    vShade = 1.0 - uVignette * smoothstep(0.25, 0.75, dot(d, d) * 2.0);
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The smoothing reads by pixel position, so it needs a scene of the screen's size; the plain
// variant reads by vUv and can scale. Neighbours are clamped to the picture because texelFetch
// outside it is undefined. The direction test measures how far the pixel is from its neighbours'
// mean, so an even ramp scores 0. With n at 0.9 and the other four at 0.5, the step is 0.4 and the
// column wins; its mean of 0.7 is mixed in by half, giving 0.6. Steps under 0.04 change nothing.
// The dither stays within half an 8-bit step.
const char* const compositeFragment = R"(#version 330 core
in vec2 vUv;
in float vShade;
uniform sampler2D uScene;
out vec4 fragColor;
#if SMOOTH_EDGES
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
// Edges smoothed after the fact: where the brightness steps, the pixel is
// blended with its neighbours across the step, in proportion to the step,
// which softens the stairs along an edge much as multisampling would, from
// five unfiltered reads. The picture is drawn at the screen's own size here.
vec3 smoothed() {
    ivec2 p = ivec2(gl_FragCoord.xy), top = textureSize(uScene, 0) - 1;
    vec3 m = texelFetch(uScene, p, 0).rgb;
    vec3 n = texelFetch(uScene, min(p + ivec2(0, 1), top), 0).rgb;
    vec3 s = texelFetch(uScene, max(p - ivec2(0, 1), ivec2(0)), 0).rgb;
    vec3 e = texelFetch(uScene, min(p + ivec2(1, 0), top), 0).rgb;
    vec3 w = texelFetch(uScene, max(p - ivec2(1, 0), ivec2(0)), 0).rgb;
    float lm = luma(m), ln = luma(n), ls = luma(s), le = luma(e), lw = luma(w);
    float step = max(max(max(ln, ls), max(le, lw)), lm) - min(min(min(ln, ls), min(le, lw)), lm);
    // A step between rows (north and south differ) is blended along the column, and the other way round.
    bool rows = abs(ln + ls - 2.0 * lm) >= abs(le + lw - 2.0 * lm);
    vec3 across = rows ? (n + s) * 0.5 : (e + w) * 0.5;
    return mix(m, across, 0.5 * smoothstep(0.04, 0.2, step));
}
#endif
void main() {
#if SMOOTH_EDGES
    vec3 c = smoothed() * vShade;
#else
    vec3 c = texture(uScene, vUv).rgb * vShade;
#endif
    // Dither against banding in the sky and the vignette.
    float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    fragColor = vec4(c + (noise - 0.5) / 255.0, 1.0);
}
)";

// Positions are in pixels with y = 0 at the bottom, since nothing is flipped: x = 960 on a 1920
// screen lands at 0.
const char* const uiLayerVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
uniform vec2 uScreen;
void main() { gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0); }
)";

// Copies texel for pixel without filtering, so the layer must match the target's size and origin.
// Its colours are already multiplied by alpha, so blending must not multiply them again.
const char* const uiLayerFragment = R"(#version 330 core
uniform sampler2D uLayer;
out vec4 fragColor;
void main() { fragColor = texelFetch(uLayer, ivec2(gl_FragCoord.xy), 0); }
)";

// The flat outputs take one vertex's value for the whole triangle, so the vertices of a shape must
// agree on half size, parameters and outline. Colour is interpolated and may differ from corner to
// corner.
const char* const uiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec2 aHalfSize;
layout(location = 4) in vec4 aParams;
layout(location = 5) in vec4 aColor;
layout(location = 6) in vec4 aOutline;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
flat out vec2 vHalfSize;
flat out vec4 vParams;
out vec4 vColor;
flat out vec4 vOutline;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vHalfSize = aHalfSize;
    vParams = aParams;
    vColor = aColor;
    vOutline = aOutline;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// roundedBox is negative inside and 0 on the edge: half size (50, 20), radius 8 and p = (50, 0)
// give q = (8, -12) and d = 0, where coverage is half. Half the soft edge lies outside the box, so
// the quad must reach past vHalfSize to show it. The floor of 0.4 on sigma keeps the division from
// reaching zero. An outline grows inwards: at width 2, d = -1 is all outline and d = -3 all fill.
// Outline and fill are mixed before the multiplication by alpha, so both must come in with plain
// colours.
const char* const uiFragment = R"(#version 330 core
in vec2 vUv;
in vec2 vLocal;
flat in vec2 vHalfSize;
flat in vec4 vParams;  // corner radius, edge blur sigma (pixels), outline width, kind
in vec4 vColor;
flat in vec4 vOutline;
uniform sampler2D uTexture;
out vec4 fragColor;

float roundedBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float erfApprox(float x) {
    float s = sign(x), a = abs(x);
    float t = 1.0 + (0.278393 + (0.230389 + 0.078108 * a * a) * a) * a;
    t *= t;
    return s - s / (t * t);
}

// One path for every kind, without branches: a software rasteriser runs
// every side of a branch for every pixel, so the kinds differ only in what
// they feed into it. Shapes and shadows are the same rounded box with a
// Gaussian edge (a shadow's blur, about a pixel for a shape); a picture
// takes its colours from the texture, a glyph its coverage.
void main() {
    int kind = int(vParams.w + 0.5);  // 0 shape, 1 shadow, 2 picture, 3 glyph
    vec4 t = texture(uTexture, vUv);
    vec4 fill = vColor * (kind == 2 ? t : kind == 3 ? vec4(1.0, 1.0, 1.0, t.r) : vec4(1.0));
    float r = min(vParams.x, min(vHalfSize.x, vHalfSize.y));
    float d = roundedBox(vLocal, vHalfSize, r);
    float coverage = kind == 3 ? 1.0 : 0.5 - 0.5 * erfApprox(d / (max(vParams.y, 0.4) * 1.41421356));
    float inner = vParams.z > 0.0 ? clamp(0.5 - (d + vParams.z), 0.0, 1.0) : 1.0;
    fill = mix(vOutline, fill, inner);
    // Premultiplied, for the UI's own layer.
    float a = fill.a * coverage;
    fragColor = vec4(fill.rgb * a, a);
}
)";

}  // namespace engine::glsl
