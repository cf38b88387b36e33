/*
 * Holds the GLSL text of two shader pairs, one for the world and one for the interface, in which
 * #ifdef blocks select the code of each variant. Both stages of a program need the same defines,
 * because the varyings are declared under those conditions and an input that is read without a
 * matching output fails to link. Vertex attributes have fixed locations, so the buffer layouts
 * must agree with these numbers. Integer uniforms used by both world stages say highp in each,
 * since GLSL ES gives the stages different defaults and a shared uniform must have one precision.
 */
#include "platform/render/gl/GlShaderSources.h"

namespace trilane::GlShaderSources {

// The order in main matters. The limb swing works in model space, before MODEL_MATRIX; the blink
// follows lighting, so light does not darken the glow, and precedes fog, so distance still hides
// it. Fog takes its distance before the bend lowers the vertex. A factor of 1 means no fog: with
// start 10 and end 50, distance 20 gives (50 - 20) / 40 = 0.75, three quarters surface colour.
// With strength 0.001, a point 30 units ahead drops by 0.9. An instanced mat4 fills locations 4 to
// 7, which is why the mat3 starts at 8.
const char* const k_WorldVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_Uv;
#ifdef INSTANCED
// Objects drawn together bring their own placement.
layout(location = 4) in mat4 a_Model;
layout(location = 8) in mat3 a_NormalMatrix;
#define MODEL_MATRIX a_Model
#define NORMAL_MATRIX a_NormalMatrix
#else
#define MODEL_MATRIX u_Model
#define NORMAL_MATRIX u_NormalMatrix
#endif

uniform mat4 u_Model;
uniform mat3 u_NormalMatrix;
uniform mat4 u_View;
uniform mat4 u_Projection;
uniform mat4 u_InverseViewProjection;
uniform vec3 u_CameraPosition;
uniform float u_CurveStrength;
uniform highp int u_Fullscreen;
uniform vec4 u_Color;
uniform vec3 u_LightDirection;  // towards the light, world space, unit length
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
uniform float u_Blink;
uniform float u_LimbSwing;  // radians
uniform float u_LimbTop;    // model-space height where the legs meet the body
uniform highp int u_FogMode;  // 0 off, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 u_FogParams;  // start, end, density
uniform vec3 u_FogColor;

// Only the varyings a variant reads: each one costs an interpolation per pixel.
out vec4 v_Color;
#if defined(TEXTURED) || defined(PARTICLE)
out vec2 v_Uv;
#endif
#ifdef SKY
out vec3 v_Ray;
#endif
#if !defined(SKY) && (defined(TEXTURED) || defined(PARTICLE))
out float v_Fog;
#endif

float FogFactor(float d) {
    if (u_FogMode == 1) {
        float range = u_FogParams.y - u_FogParams.x;
        if (range <= 0.0) return d >= u_FogParams.y ? 0.0 : 1.0;
        return clamp((u_FogParams.y - d) / range, 0.0, 1.0);
    }
    if (u_FogMode == 2) return clamp(exp(-u_FogParams.z * d), 0.0, 1.0);
    if (u_FogMode == 3) {
        float x = u_FogParams.z * d;
        return clamp(exp(-x * x), 0.0, 1.0);
    }
    return 1.0;
}

void main() {
    v_Color = a_Color * u_Color;
#if defined(TEXTURED) || defined(PARTICLE)
    v_Uv = a_Uv;
#endif
#ifdef SKY
    if (u_Fullscreen == 1) {
        vec4 far = u_InverseViewProjection * vec4(a_Position.xy, 1.0, 1.0);
        v_Ray = far.xyz / far.w - u_CameraPosition;
        // On the far plane, so that only pixels nothing else covered are shaded.
        gl_Position = vec4(a_Position.xy, 1.0, 1.0);
        return;
    }
#endif
    vec3 local = a_Position;
#ifdef BLINK
    // Legs swing about the hip in diagonal pairs (front left with back right), as a trot does.
    if (local.y < u_LimbTop - 0.001 && u_LimbTop > 0.0) {
        float pair = sign(local.x) * (abs(local.z) > 0.02 ? sign(local.z) : 1.0);
        float a = u_LimbSwing * pair;
        float below = local.y - u_LimbTop;
        local.y = u_LimbTop + below * cos(a);
        local.z += -below * sin(a);
    }
#endif
    vec4 world = MODEL_MATRIX * vec4(local, 1.0);
    vec4 view = u_View * world;
    vec3 ray = world.xyz - u_CameraPosition;
#ifdef SKY
    v_Ray = ray;
#endif
#ifdef LIT
    vec3 n = normalize(NORMAL_MATRIX * a_Normal);
    // Faces seen from behind are lit as their front.
    if (dot(n, ray) > 0.0) n = -n;
    float diffuse = max(dot(n, u_LightDirection), 0.0);
    v_Color.rgb *= u_Ambient + u_LightColor * diffuse;
#endif
#ifdef BLINK
    // A glow that reads on a white character too (brighter and a little cooler), and the world
    // behind showing through as it pulses: the renderer blends the character while it is on.
    float blink = clamp(u_Blink, 0.0, 1.0);
    v_Color.rgb = mix(v_Color.rgb, vec3(0.85, 0.95, 1.0) * 1.15, blink * 0.55);
    v_Color.a *= 1.0 - 0.55 * blink;
#endif
#ifndef SKY
    float fog = FogFactor(length(view.xyz));
#if defined(TEXTURED) || defined(PARTICLE)
    v_Fog = fog;
#else
    // Untextured surfaces have their colour here already: fogging it per vertex spares the pixels.
    v_Color.rgb = mix(u_FogColor, v_Color.rgb, fog);
#endif
    // The world bends away from the camera: the further ahead, the lower.
    view.y -= view.z * view.z * u_CurveStrength;
#endif
    gl_Position = u_Projection * view;
}
)";

// The sky ray is normalized per pixel because interpolation does not keep its length. The square
// root makes the gradient climb quickly: an upward component of 0.25 is already halfway to
// u_SkyTop. With fog on, a component of 0.11 is half fog and anything at or below the horizon is
// all fog. A particle stays at full alpha until the squared radius passes 1/3, falls to 0.3 of it
// at 0.8, and reaches zero at the quad's inscribed circle. Fog changes only rgb, so blending still
// sees the surface's own alpha.
const char* const k_WorldFragment = R"(
in vec4 v_Color;
#if defined(TEXTURED) || defined(PARTICLE)
in vec2 v_Uv;
#endif
#ifdef SKY
in vec3 v_Ray;
#endif
#if !defined(SKY) && (defined(TEXTURED) || defined(PARTICLE))
in float v_Fog;
#endif

uniform sampler2D u_Texture;
uniform vec3 u_FogColor;
uniform vec3 u_SkyTop;
uniform vec3 u_SkyHorizon;
uniform highp int u_FogMode;
uniform highp int u_Fullscreen;

layout(location = 0) out vec4 o_Color;

void main() {
    vec4 c = v_Color;
#ifdef TEXTURED
    c *= texture(u_Texture, v_Uv);
#endif
#ifdef SKY
    float up = clamp(normalize(v_Ray).y, 0.0, 1.0);
    // A theme's sky mesh carries its own colours; only the background without one is a gradient.
    vec3 sky = u_Fullscreen == 1 ? mix(u_SkyHorizon, u_SkyTop, sqrt(up)) * c.rgb : c.rgb;
    // The fogged world fades into the sky's foot: the lowest band of sky is the fog itself.
    if (u_FogMode != 0) sky = mix(u_FogColor, sky, smoothstep(0.0, 0.22, normalize(v_Ray).y));
    o_Color = vec4(sky, 1.0);
#else
#ifdef PARTICLE
    vec2 p = v_Uv * 2.0 - 1.0;
    c.a *= clamp((1.0 - dot(p, p)) * 1.5, 0.0, 1.0);
#endif
#if defined(TEXTURED) || defined(PARTICLE)
    o_Color = vec4(mix(u_FogColor, c.rgb, v_Fog), c.a);
#else
    o_Color = c;
#endif
#endif
}
)";

// Maps pixels to clip space: on an 800 x 600 screen, (200, 300) becomes (-0.5, 0) and (0, 0) the
// bottom-left corner (-1, -1). Depth is constant, so quads overlap by draw order unless a depth
// test interferes. a_Uv keeps its location in the untextured variant too, which lets both variants
// read the same vertex layout.
const char* const k_UiVertex = R"(
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;

uniform vec2 u_ScreenSize;

#ifdef TEXTURED
out vec2 v_Uv;
#endif
out vec4 v_Color;

void main() {
#ifdef TEXTURED
    v_Uv = a_Uv;
#endif
    v_Color = a_Color;
    gl_Position = vec4(a_Position / u_ScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The vertex colour tints all four channels, so a vertex alpha of 0.5 halves the texture's own
// opacity.
const char* const k_UiFragment = R"(
#ifdef TEXTURED
in vec2 v_Uv;
uniform sampler2D u_Texture;
#endif
in vec4 v_Color;

layout(location = 0) out vec4 o_Color;

// Plain panels and buttons are most of the interface's pixels: without a texture they skip the
// sampling (a white texel would change nothing).
void main() {
#ifdef TEXTURED
    o_Color = texture(u_Texture, v_Uv) * v_Color;
#else
    o_Color = v_Color;
#endif
}
)";

}  // namespace trilane::GlShaderSources
