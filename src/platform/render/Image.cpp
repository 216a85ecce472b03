/*
 * Fills, reads and edits buffers of four bytes a pixel, and converts them through stb, from PNG or
 * JPEG and to PNG. Loading goes from the file to a byte string and then to DecodeImage, which
 * returns an Image owning its own copy of the pixels. Saving encodes in memory before it touches
 * the disk. Failures come back as an empty optional or false, and the functions that take a path
 * also log them.
 */
#include "platform/render/Image.h"

#include "platform/engine/Log.h"

// Kept private to this library so another module bundling stb cannot clash with it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_FAILURE_USERMSG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>

namespace mg {

// Negative sizes become 0, which leaves no pixels and makes Empty() true.
Image::Image(int w, int h, glm::u8vec4 fill) : width(std::max(0, w)), height(std::max(0, h))
{
    pixels.resize(size_t(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = fill.r;
        pixels[i + 1] = fill.g;
        pixels[i + 2] = fill.b;
        pixels[i + 3] = fill.a;
    }
}

// Coordinates outside the picture read as transparent black instead of running off the buffer. At
// width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
glm::u8vec4 Image::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return {0, 0, 0, 0};
    const uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, glm::u8vec4 c)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

// Swaps rows from both ends towards the middle: height 5 swaps rows 0 and 4, then 1 and 3, and row
// 2 stays put.
void Image::FlipVertically()
{
    const size_t row = size_t(width) * 4;
    std::vector<uint8_t> tmp(row);
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = &pixels[y * row];
        uint8_t* b = &pixels[(height - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

// Logs nothing itself; LoadImageFile asks stb for the failure reason straight after the call.
std::optional<Image> DecodeImage(std::string_view bytes)
{
    int w = 0, h = 0, channels = 0;
    // The 4 makes stb deliver RGBA whatever the file holds, so `channels` is not needed later. The
    // deleter frees stb's buffer on both returns.
    std::unique_ptr<stbi_uc, void (*)(void*)> data(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &w, &h,
                              &channels, 4),
        stbi_image_free);
    if (!data)
        return std::nullopt;
    Image image;
    image.width = w;
    image.height = h;
    image.pixels.assign(data.get(), data.get() + size_t(w) * h * 4);
    return image;
}

std::optional<glm::ivec2> ReadImageSize(const std::filesystem::path& file)
{
    int w = 0, h = 0, channels = 0;
    if (!stbi_info(file.c_str(), &w, &h, &channels)) {
        LogError("image ", file.string(), ": ", stbi_failure_reason());
        return std::nullopt;
    }
    return glm::ivec2(w, h);
}

std::optional<Image> LoadImageFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        LogError("image ", file.string(), ": cannot open");
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto image = DecodeImage(bytes);
    if (!image)
        LogError("image ", file.string(), ": ", stbi_failure_reason());
    return image;
}

bool SavePng(const std::filesystem::path& file, const Image& image)
{
    if (image.Empty()) {
        LogError("png ", file.string(), ": nothing to write (empty image)");
        return false;
    }
    std::string bytes;
    // stb may deliver the PNG in pieces, so each call appends. A lambda without captures converts
    // to the function pointer stb takes; the string travels as `context`.
    auto sink = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
    };
    if (!stbi_write_png_to_func(sink, &bytes, image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
        LogError("png ", file.string(), ": encoding failed");
        return false;
    }
    // Through a temporary file, so a reader never sees half a picture.
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    {
        // The inner scope closes the stream before the rename. The flush check also catches a file
        // that never opened.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            LogError("png ", file.string(), ": cannot write");
            std::error_code ec;
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        // Logged before the remove, which overwrites `ec`.
        LogError("png ", file.string(), ": ", ec.message());
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace mg
