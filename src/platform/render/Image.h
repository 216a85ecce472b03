#pragma once
// An RGBA8 picture in memory, rows top to bottom. PNG in and out.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace mg {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4

    Image() = default;
    Image(int w, int h, glm::u8vec4 fill = {0, 0, 0, 0});

    bool Empty() const { return width <= 0 || height <= 0; }
    glm::u8vec4 At(int x, int y) const;
    void Set(int x, int y, glm::u8vec4 c);
    void FlipVertically();
};

// Null and one log line when the file is missing or not an image.
std::optional<Image> LoadImageFile(const std::filesystem::path& file);
std::optional<Image> DecodeImage(std::string_view bytes);
// The picture's size from its header alone, without decoding it; null and one log line as above.
std::optional<glm::ivec2> ReadImageSize(const std::filesystem::path& file);
bool SavePng(const std::filesystem::path& file, const Image& image);

}  // namespace mg
