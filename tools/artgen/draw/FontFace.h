#pragma once
// Glyph outlines from a TrueType font, as paths, for lettering drawn into pictures.
#include "tools/artgen/draw/Path.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace mg::art {

class FontFace {
public:
    // Null and one log line when the file cannot be opened as a font.
    static std::unique_ptr<FontFace> Open(const std::filesystem::path& file);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // One line of UTF-8 text at `size` pixels per em, its baseline starting at `origin`.
    Path Text(std::string_view utf8, float size, glm::vec2 origin, float tracking = 0) const;
    // Width of the inked part of the line.
    float InkWidth(std::string_view utf8, float size, float tracking = 0) const;
    // Height of capital letters above the baseline.
    float CapHeight(float size) const;
    // Text centred on `center`: horizontally by its advance, vertically by the capital height.
    Path TextCentered(std::string_view utf8, float size, glm::vec2 center, float tracking = 0) const;

private:
    struct Impl;
    explicit FontFace(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace mg::art
