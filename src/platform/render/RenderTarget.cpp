/*
 * Creates, reuses and frees the GL objects behind an offscreen target. Ensure is where they are
 * made: it keeps buffers that already match, otherwise it releases the old set and builds a new
 * one, and a failed build leaves every id and size at zero. Bind uses the id and size that Ensure
 * recorded, so Ensure must have succeeded first; with id 0 it would bind the default framebuffer
 * with an empty viewport.
 */
#include "platform/render/RenderTarget.h"

#include "platform/engine/Log.h"

#include <epoxy/gl.h>

namespace mg {

RenderTarget::~RenderTarget() { Release(); }

void RenderTarget::Release()
{
    if (m_Fbo)
        glDeleteFramebuffers(1, &m_Fbo);
    if (m_Color)
        glDeleteTextures(1, &m_Color);
    if (m_Depth)
        glDeleteTextures(1, &m_Depth);
    if (m_DepthRb)
        glDeleteRenderbuffers(1, &m_DepthRb);
    // Zeroed ids let Release run twice without harm and make the next Ensure rebuild, because its
    // reuse test begins with m_Fbo.
    m_Fbo = m_Color = m_Depth = m_DepthRb = 0;
    m_Width = m_Height = 0;
}

bool RenderTarget::Ensure(int width, int height, TargetFormat format, bool withDepth)
{
    // An attachment with a zero side would make the framebuffer incomplete, so 0 x 720 becomes 1 x
    // 720. Clamping before the comparison lets repeated empty sizes reuse the same buffers.
    width = width < 1 ? 1 : width;
    height = height < 1 ? 1 : height;
    if (m_Fbo && width == m_Width && height == m_Height && format == m_Format && withDepth == m_WithDepth)
        return true;
    Release();
    m_Width = width;
    m_Height = height;
    m_Format = format;
    m_WithDepth = withDepth;
    glGenFramebuffers(1, &m_Fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Fbo);
    if (format == TargetFormat::DepthOnly) {
        glGenTextures(1, &m_Depth);
        glBindTexture(GL_TEXTURE_2D, m_Depth);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        const float white[4] = {1, 1, 1, 1};  // outside the map: never in shadow
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, white);
        // Sampling returns the result of comparing a reference depth with the stored one, as
        // sampler2DShadow expects; the linear filter then blends neighbouring results.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_Depth, 0);
        // With no colour attachment, both buffers must be off or GL 3.3 reports the framebuffer as
        // incomplete.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    } else {
        glGenTextures(1, &m_Color);
        glBindTexture(GL_TEXTURE_2D, m_Color);
        if (format == TargetFormat::Rgba16F)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, width, height, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_Color, 0);
        if (withDepth) {
            glGenRenderbuffers(1, &m_DepthRb);
            glBindRenderbuffer(GL_RENDERBUFFER, m_DepthRb);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_DepthRb);
        }
    }
    // The check applies to whatever is bound, so it has to come before the unbind.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        LogError("render target ", width, "x", height, ": framebuffer incomplete (0x", int(status), ")");
        Release();
        return false;
    }
    return true;
}

void RenderTarget::Bind() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, m_Fbo);
    glViewport(0, 0, m_Width, m_Height);
}

}  // namespace mg
