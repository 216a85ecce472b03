#pragma once
// GLSL 3.30 sources of every shader the renderer uses, kept in the program so no file can go missing.
namespace mg::shaders {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kFullscreenVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kBrightFragment;
extern const char* const kBlurFragment;
extern const char* const kFlareFragment;
extern const char* const kCompositeFragment;
extern const char* const kCanvasVertex;
extern const char* const kCanvasFragment;

}  // namespace mg::shaders
