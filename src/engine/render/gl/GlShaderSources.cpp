#include "engine/render/gl/GlShaderSources.h"

namespace engine::glsl {

const char* const litVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uShadowNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vLightSpace;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    vWorld = world.xyz;
    vNormal = n;
    vUv = aUv;
    vColor = aColor;
    // Looking the shadow up a little off the surface keeps it from shadowing itself.
    vLightSpace = uLightViewProj * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
    gl_Position = uViewProj * world;
}
)";

const char* const litFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vLightSpace;
uniform vec4 uColor;
uniform int uHasTexture;
uniform sampler2D uTexture;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uShadowMode;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uShadowStrength;
uniform float uShadowDistance;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;

const vec2 poisson[8] = vec2[](
    vec2(-0.613, 0.617), vec2(0.170, -0.040), vec2(-0.299, -0.792), vec2(0.645, 0.493),
    vec2(-0.651, -0.717), vec2(0.421, 0.027), vec2(-0.818, 0.143), vec2(0.197, -0.880));

vec3 toLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }

// Back to display values: gamma, then a soft shoulder so a brightly lit
// surface rolls off instead of clipping to flat white. Colours up to 0.8
// stay as authored.
vec3 toDisplay(vec3 linear) {
    vec3 c = pow(max(linear, vec3(0.0)), vec3(1.0 / 2.2));
    return min(c, 0.8) + 0.2 * (1.0 - exp(-max(c - 0.8, 0.0) / 0.2));
}

float sunVisibility() {
    vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
    p.z -= 0.0008;
    float lit;
    if (uShadowMode == 1) {
        lit = texture(uShadowMap, p);
    } else {
        // Each tap is itself a 2x2 filtered comparison, so eight give a smooth edge.
        lit = 0.0;
        for (int i = 0; i < 8; ++i) lit += texture(uShadowMap, vec3(p.xy + poisson[i] * uShadowTexel * 1.6, p.z));
        lit *= 0.125;
    }
    // Shadows fade out towards the end of their range instead of stopping at a line.
    float d = length(uCameraPos - vWorld);
    return mix(lit, 1.0, smoothstep(uShadowDistance * 0.8, uShadowDistance, d));
}

void main() {
    vec4 base = uColor * vColor;
    if (uHasTexture != 0) base *= texture(uTexture, vUv);
    vec3 albedo = toLinear(base.rgb);
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toSun = -uLightDir;
    float ndl = dot(n, toSun);
    // Wrapped diffuse: the terminator is soft, as on a plush toy.
    float diffuse = clamp((ndl + 0.3) / 1.3, 0.0, 1.0);
    float sun = 1.0;
    if (uShadowMode != 0) sun = mix(1.0, sunVisibility(), uShadowStrength);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 toEye = normalize(uCameraPos - vWorld);
    vec3 halfway = normalize(toSun + toEye);
    float highlight = pow(max(dot(n, halfway), 0.0), 40.0) * 0.15 * step(0.0, ndl);
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.15;
    vec3 color = albedo * (ambient + uLightColor * diffuse * sun + rim * uAmbientSky) + uLightColor * highlight * sun;
    float fog = smoothstep(uFogRange.x, uFogRange.y, length(uCameraPos - vWorld));
    fragColor = vec4(toDisplay(mix(color, uFogColor, fog)), base.a);
}
)";

const char* const depthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightModel;
void main() { gl_Position = uLightModel * vec4(aPosition, 1.0); }
)";

const char* const depthFragment = R"(#version 330 core
void main() {}
)";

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

const char* const compositeVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const compositeFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform float uVignette;
out vec4 fragColor;
void main() {
    vec3 c = texture(uScene, vUv).rgb;
    vec2 d = vUv - 0.5;
    c *= 1.0 - uVignette * smoothstep(0.25, 0.75, dot(d, d) * 2.0);
    // Dither against banding in the sky and the vignette.
    float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    fragColor = vec4(c + (noise - 0.5) / 255.0, 1.0);
}
)";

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

const char* const uiFragment = R"(#version 330 core
in vec2 vUv;
in vec2 vLocal;
flat in vec2 vHalfSize;
flat in vec4 vParams;  // corner radius, shadow sigma, outline width, kind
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

void main() {
    int kind = int(vParams.w + 0.5);  // 0 shape, 1 shadow, 2 picture, 3 glyph
    if (kind == 3) {
        fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
        return;
    }
    float r = min(vParams.x, min(vHalfSize.x, vHalfSize.y));
    float d = roundedBox(vLocal, vHalfSize, r);
    if (kind == 1) {
        float sigma = vParams.y;
        float a = sigma > 0.0 ? 0.5 - 0.5 * erfApprox(d / (sigma * 1.41421356)) : clamp(0.5 - d, 0.0, 1.0);
        fragColor = vec4(vColor.rgb, vColor.a * a);
        return;
    }
    vec4 fill = vColor;
    if (kind == 2) fill *= texture(uTexture, vUv);
    float coverage = clamp(0.5 - d, 0.0, 1.0);
    if (vParams.z > 0.0) {
        float inner = clamp(0.5 - (d + vParams.z), 0.0, 1.0);
        fill = mix(vOutline, fill, inner);
    }
    fragColor = vec4(fill.rgb, fill.a * coverage);
}
)";

}  // namespace engine::glsl
