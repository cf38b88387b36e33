#pragma once
// The renderer's GLSL, without #version lines (GlProgram adds them), so that every source here
// compiles both as desktop GLSL 3.30 core and as GLSL ES 3.00.
namespace trilane::GlShaderSources {

// World geometry, the sky and particles: one source, compiled into variants by defines, so a
// software rasteriser never pays for code a surface does not use:
//   LIT        one directional light + ambient; per vertex, which for flat faces (every vertex
//              of a triangle carries the face normal) is exactly per-face lighting
//   BLINK      mix toward white by u_Blink (the character's hit flash)
//   SKY        the gradient from u_SkyHorizon to u_SkyTop along the view ray; with
//              u_Fullscreen the vertex position is clip-space x,y (the sky behind everything)
//   PARTICLE   a round, soft-edged sprite from the quad's uv
//   TEXTURED   x texture(u_Texture, uv)
// Fog is computed per vertex (RenderSettings' modes) and applied per fragment; the world bend
// (u_CurveStrength) lowers view-space y by z^2 x strength.
extern const char* const k_WorldVertex;
extern const char* const k_WorldFragment;

// Interface quads in screen pixels, origin bottom-left; texture (or the white texel) x colour.
extern const char* const k_UiVertex;
extern const char* const k_UiFragment;

}  // namespace trilane::GlShaderSources
