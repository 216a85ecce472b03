#include "platform/render/ShaderSources.h"

#include "platform/engine/Log.h"

namespace mg::shaders {

const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec4 uUvTransform;  // scale xy, offset zw
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vLightPos;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
    vLightPos = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

// uLightDirection points away from the light and must have unit length, since it is negated but
// not normalised here. Points beyond the shadow map's far plane count as lit. The bias grows from
// 1 to 4 times uShadowBias as the light grazes the surface, where self-shadowing is worst. Shadow
// dims diffuse and specular light but not ambient or emission, and surfaces facing away get no
// highlight. Fog mode 1 is linear: with start 10 and end 50, a point at distance 30 keeps half its
// colour. Other nonzero modes fall off with the squared product of density and distance.
const char* const kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vLightPos;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uSpecular;
uniform float uShininess;
uniform int uLit;
uniform int uShadows;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform float uShadowBias;
uniform vec2 uShadowTexel;
uniform vec3 uCameraPosition;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // start, end, density
out vec4 oColor;

float Visibility(vec3 n, vec3 l) {
    vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
    if (p.z > 1.0)
        return 1.0;
    float bias = uShadowBias * (1.0 + 3.0 * (1.0 - clamp(dot(n, l), 0.0, 1.0)));
#ifdef SOFT_SHADOWS
    // Four bilinear compares (the map filters linearly) soften the edge like a 4x4 kernel.
    float sum = 0.0;
    sum += texture(uShadowMap, vec3(p.xy + vec2(-0.75, -0.75) * uShadowTexel, p.z - bias));
    sum += texture(uShadowMap, vec3(p.xy + vec2(0.75, -0.75) * uShadowTexel, p.z - bias));
    sum += texture(uShadowMap, vec3(p.xy + vec2(-0.75, 0.75) * uShadowTexel, p.z - bias));
    sum += texture(uShadowMap, vec3(p.xy + vec2(0.75, 0.75) * uShadowTexel, p.z - bias));
    return sum * 0.25;
#else
    // One bilinear compare: a 2x2 filtered edge.
    return texture(uShadowMap, vec3(p.xy, p.z - bias));
#endif
}

void main() {
    vec4 base = texture(uTexture, vUv) * uColor * vColor;
    vec3 color = base.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing)
            n = -n;
        vec3 l = -uLightDirection;
        float ndl = max(dot(n, l), 0.0);
        float shade = 1.0;
        if (uShadows == 1 && ndl > 0.0)
            shade = 1.0 - uShadowStrength * (1.0 - Visibility(n, l));
        vec3 v = normalize(uCameraPosition - vWorld);
        vec3 h = normalize(l + v);
        float spec = ndl > 0.0 ? pow(max(dot(n, h), 0.0), uShininess) * uSpecular : 0.0;
        color = base.rgb * (uAmbient + uLightColor * ndl * shade) + uLightColor * spec * shade;
    }
    color += uEmission;
    if (uFogMode != 0) {
        float d = length(vWorld - uCameraPosition);
        float f = uFogMode == 1 ? clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0)
                                : exp(-pow(uFogParams.z * d, 2.0));
        color = mix(uFogColor, color, f);
    }
    oColor = vec4(color, base.a);
}
)";

// Positions must go through the same model and light matrices as in kLitVertex, or the depths
// compared later would not belong to the same points.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// Nothing to output: depth is written without the shader's help, and a depth-only target has no
// colour attachment.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// One triangle that covers the screen; vUv runs 0..1 across it.
const char* const kFullscreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The full-screen triangle on the far plane: drawn after the opaque geometry, the sky is shaded only
// where nothing covers it. The view ray is linear across the screen, so the corners carry it.
const char* const kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 a = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vec4 b = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vRay = b.xyz / b.w - a.xyz / a.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;  // toward the sun
uniform vec3 uSunColor;
uniform float uSunCos;
uniform float uSunIntensity;
out vec4 oColor;
void main() {
    vec3 d = normalize(vRay);
    vec3 c = d.y >= 0.0 ? mix(uHorizon, uZenith, pow(d.y, 0.6)) : mix(uHorizon, uGround, pow(-d.y, 0.4));
    float s = dot(d, uSunDirection);
    if (uSunCos < 1.0) {
        c += uSunColor * uSunIntensity * smoothstep(uSunCos - 0.0008, uSunCos, s);
        c += uSunColor * 0.25 * pow(max(s, 0.0), 64.0);
    }
    oColor = vec4(c, 1.0);
}
)";

// There is no model matrix, so particle corners must arrive already placed in world space.
const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The round shape is computed, not read from a texture. Alpha is full at the centre, half at
// radius 0.5 and zero from radius 1, so the quad's corners never show.
const char* const kParticleFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 oColor;
void main() {
    float r = length(vUv * 2.0 - 1.0);
    float a = clamp(1.0 - r, 0.0, 1.0);
    a = a * a * (3.0 - 2.0 * a);
    oColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// Scaling the whole colour by one factor keeps its hue. With threshold 1, brightness 0.5 gives
// nothing, 1.0 keeps an eighth and 2.0 keeps half. The small constants prevent division by zero
// for a zero threshold or a black pixel.
const char* const kBrightFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform float uThreshold;
out vec4 oColor;
void main() {
    vec3 c = texture(uSource, vUv).rgb;
    float brightness = max(c.r, max(c.g, c.b));
    // Soft knee: glow fades in over a short range above the threshold instead of popping.
    float knee = uThreshold * 0.5;
    float soft = clamp(brightness - uThreshold + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee + 1e-4);
    float k = max(soft, brightness - uThreshold) / max(brightness, 1e-4);
    oColor = vec4(c * k, 1.0);
}
)";

// Blurs along one direction, so a full blur takes two passes. Offsets between texels let linear
// filtering fetch two samples at once, giving nine taps for five reads; the source must therefore
// be filtered linearly. The weights add up to 1, so brightness is kept.
const char* const kBlurFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;  // one texel along the blur direction, times the radius
out vec4 oColor;
void main() {
    const float w0 = 0.2270270270, w1 = 0.3162162162, w2 = 0.0702702703;
    vec3 c = texture(uSource, vUv).rgb * w0;
    c += texture(uSource, vUv + uStep * 1.3846153846).rgb * w1;
    c += texture(uSource, vUv - uStep * 1.3846153846).rgb * w1;
    c += texture(uSource, vUv + uStep * 3.2307692308).rgb * w2;
    c += texture(uSource, vUv - uStep * 3.2307692308).rgb * w2;
    oColor = vec4(c, 1.0);
}
)";

// Ghosts are read from the image mirrored through its centre, each a further 0.35 of the way along
// the line to the centre. At vUv (0.9, 0.5) the mirrored point is x 0.1 and the ghosts sample x at
// 0.1, 0.24, 0.38 and so on. Weights fall away from the centre, so bright spots there count most.
// The loop stops at 8, whatever uGhosts says. The length test avoids dividing by zero at the exact
// centre, where the halo has no direction.
const char* const kFlareFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform int uGhosts;
uniform float uHalo;
uniform vec3 uTint;
out vec4 oColor;
void main() {
    vec2 uv = vec2(1.0) - vUv;
    vec2 ghostVec = (vec2(0.5) - uv) * 0.35;
    vec3 result = vec3(0.0);
    for (int i = 0; i < 8; ++i) {
        if (i >= uGhosts)
            break;
        vec2 offset = fract(uv + ghostVec * float(i));
        float weight = pow(1.0 - length(vec2(0.5) - offset) / 0.7071, 10.0);
        result += texture(uSource, offset).rgb * weight;
    }
    float len = length(ghostVec);
    if (len > 1e-5) {
        vec2 haloUv = uv + ghostVec / len * 0.45;
        float weight = pow(1.0 - length(vec2(0.5) - fract(haloUv)) / 0.7071, 5.0);
        result += texture(uSource, haloUv).rgb * weight * uHalo;
    }
    oColor = vec4(result * uTint, 1.0);
}
)";

// Compiled once per set of effects in use (BLOOM, FLARE, VIGNETTE, CHROMATIC, CURVES, GRAIN; and
// EIGHT_BIT_SCENE when the scene target has 8 bits a channel), so a pixel never pays for an effect
// that is off.
const char* const kCompositeFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform sampler2D uFlare;
uniform sampler2D uCurves;
uniform vec4 uViewport;  // the camera's rectangle in frame texture coordinates
uniform vec2 uFrameSize;
uniform float uTime;
uniform float uBloomIntensity;
uniform float uFlareIntensity;
uniform float uVignetteIntensity;
uniform float uVignetteSmoothness;
uniform float uChromatic;
uniform float uSaturation;
uniform float uGrainIntensity;
uniform float uGrainSize;
uniform float uGrainResponse;
uniform int uGrainMono;
out vec4 oColor;

float Hash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}

float Luma(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }

void main() {
    // Drawn with the GL viewport on the camera's rectangle: vUv runs 0..1 across it.
    vec2 fromCenter = vUv - 0.5;
    vec2 uv = uViewport.xy + vUv * uViewport.zw;
    // The scene target has the frame's size: this pixel is the same pixel there, no filtering needed.
    vec3 c = texelFetch(uScene, ivec2(gl_FragCoord.xy), 0).rgb;
#ifdef CHROMATIC
    // The split grows toward the edges, like a cheap lens.
    vec2 shift = fromCenter * length(fromCenter) * 2.0 * uChromatic * (720.0 / uFrameSize.y) / uFrameSize;
    c.r = texture(uScene, uv + shift).r;
    c.b = texture(uScene, uv - shift).b;
#endif
#ifdef BLOOM
    c += texture(uBloom, uv).rgb * uBloomIntensity;
#endif
#ifdef FLARE
    c += texture(uFlare, uv).rgb * uFlareIntensity;
#endif
#ifdef VIGNETTE
    float r = length(fromCenter) * 1.41421356;
    float v = smoothstep(1.0, 1.0 - uVignetteSmoothness, r);
    c *= mix(1.0 - uVignetteIntensity, 1.0, v);
#endif
    c = clamp(c, 0.0, 1.0);
#ifdef CURVES
#ifdef EIGHT_BIT_SCENE
    // The table's entry for each of the 256 levels an 8-bit scene has: exact, and a filtered lookup
    // costs a software renderer four times as much.
    ivec3 t = ivec3(c * 255.0 + 0.5);
    c = vec3(texelFetch(uCurves, ivec2(t.r, 0), 0).r, texelFetch(uCurves, ivec2(t.g, 0), 0).g,
             texelFetch(uCurves, ivec2(t.b, 0), 0).b);
#else
    vec3 t = c * (255.0 / 256.0) + 0.5 / 256.0;
    c = vec3(texture(uCurves, vec2(t.r, 0.5)).r, texture(uCurves, vec2(t.g, 0.5)).g,
             texture(uCurves, vec2(t.b, 0.5)).b);
#endif
    c = clamp(mix(vec3(Luma(c)), c, uSaturation), 0.0, 1.0);
#endif
#ifdef GRAIN
    vec2 cell = floor(gl_FragCoord.xy / max(uGrainSize, 1.0));
    vec2 seed = cell + vec2(fract(uTime * 7.31) * 811.0, fract(uTime * 3.17) * 467.0);
    vec3 n = uGrainMono == 1 ? vec3(Hash(seed)) : vec3(Hash(seed), Hash(seed + 17.0), Hash(seed + 43.0));
    c += (n - 0.5) * uGrainIntensity * (1.0 - uGrainResponse * Luma(c));
    c = clamp(c, 0.0, 1.0);
#endif
    oColor = vec4(c, 1.0);
}
)";

// Canvas positions are frame pixels from the top left, so y is flipped for GL. In a 1280 x 720
// frame, (0, 0) lands on (-1, 1) and (640, 360) on (0, 0).
const char* const kCanvasVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uFrameSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uFrameSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uFrameSize.y * 2.0, 0.0, 1.0);
}
)";

// The texture is always multiplied in, so a plain coloured shape needs a white texel to show its
// own colour.
const char* const kCanvasFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
    oColor = texture(uTexture, vUv) * vColor;
}
)";

std::string WithDefines(std::string_view source, const std::vector<std::string_view>& defines)
{
    const size_t line = source.find('\n') + 1;  // after "#version ..."
    std::string text(source.substr(0, line));
    for (std::string_view define : defines)
        text += Str("#define ", define, "\n");
    return text += source.substr(line);
}

}  // namespace mg::shaders
