#pragma once
// An offscreen framebuffer: one colour texture and optionally a depth buffer (or a depth texture
// alone, for shadow maps). Needs a current GL context.
namespace mg {

enum class TargetFormat { Rgba8, Rgba16F, DepthOnly };

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Recreates the buffers when the size or format differs; false when the driver refuses.
    bool Ensure(int width, int height, TargetFormat format, bool withDepth);
    void Bind() const;  // as the draw framebuffer, with the viewport set to the whole target
    unsigned int Framebuffer() const { return m_Fbo; }
    unsigned int ColorTexture() const { return m_Color; }
    unsigned int DepthTexture() const { return m_Depth; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    TargetFormat Format() const { return m_Format; }

private:
    void Release();
    unsigned int m_Fbo = 0, m_Color = 0, m_Depth = 0, m_DepthRb = 0;
    int m_Width = 0, m_Height = 0;
    TargetFormat m_Format = TargetFormat::Rgba8;
    bool m_WithDepth = false;
};

}  // namespace mg
