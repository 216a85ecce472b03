#pragma once
// `--screenshot FILE` with `--frames N`: the program renders N frames (offscreen is fine) and then
// writes the last one as a PNG. Call AfterFrame once per rendered frame; it says when to stop.
#include <filesystem>

namespace mg {

class Renderer;

class ScreenshotCapture {
public:
    ScreenshotCapture(std::filesystem::path file, int frames);

    // True once the picture has been taken (or failed to be written): the program may stop.
    bool AfterFrame(const Renderer& renderer);
    bool Done() const { return m_Done; }
    bool Succeeded() const { return m_Succeeded; }
    const std::filesystem::path& File() const { return m_File; }
    int FramesLeft() const { return m_FramesLeft; }

private:
    std::filesystem::path m_File;
    int m_FramesLeft;
    bool m_Done = false, m_Succeeded = false;
};

}  // namespace mg
