/*
 * Converts a float picture to straight-alpha bytes and writes them as a PNG through stb, with zlib
 * doing the compression. ToRgba8 quantizes each pixel and then lets BleedColour fill the colour of
 * transparent ones, leaving their alpha at 0. WritePng makes the folder, picks the row filter and
 * reports failure by a log line and its result.
 */
#include "tools/artgen/draw/PngFile.h"

#include "platform/engine/Log.h"

#include <zlib.h>

#include <cstdlib>

namespace {

// stb's own deflate searches long hash chains; zlib's fastest level is several times quicker on big
// pictures and within a few percent of its size on painted ones.
unsigned char* FastZlib(unsigned char* data, int length, int* outLength, int /*quality*/)
{
    // The worst-case size, so incompressible data still fits.
    uLongf size = compressBound(uLong(length));
    // stb releases the returned buffer with free(), so it must come from malloc, not new.
    auto* out = static_cast<unsigned char*>(std::malloc(size));
    if (!out)
        return nullptr;
    if (compress2(out, &size, data, uLong(length), Z_BEST_SPEED) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *outLength = int(size);
    return out;
}

}  // namespace

// These macros act only if defined before the include, and FastZlib must already be declared
// there.
#define STBIW_ZLIB_COMPRESS FastZlib
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace mg::art {

namespace {

// Spreads colour into transparent pixels, a ring at a time, averaging the painted neighbours.
void BleedColour(Rgba8& img)
{
    const int w = img.width, h = img.height;
    std::vector<uint8_t> known(size_t(w) * size_t(h));
    for (size_t i = 0; i < known.size(); ++i)
        known[i] = img.pixels[i * 4 + 3] > 0;
    // Each pass reaches one pixel further, diagonals included, so colour spreads at most 8 pixels.
    for (int pass = 0; pass < 8; ++pass) {
        std::vector<size_t> filled;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const size_t i = size_t(y) * size_t(w) + size_t(x);
                if (known[i])
                    continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                            continue;
                        const size_t j = size_t(ny) * size_t(w) + size_t(nx);
                        if (!known[j])
                            continue;
                        for (int c = 0; c < 3; ++c)
                            sum[c] += img.pixels[j * 4 + size_t(c)];
                        ++n;
                    }
                }
                if (n == 0)
                    continue;
                for (int c = 0; c < 3; ++c)
                    img.pixels[i * 4 + size_t(c)] = uint8_t(sum[c] / n);
                // Marked as known only after the whole scan. Marking at once would let later
                // pixels average this pass's results and smear colour along the scan direction.
                filled.push_back(i);
            }
        }
        if (filled.empty())
            break;
        for (size_t i : filled)
            known[i] = 1;
    }
}

}  // namespace

Rgba8 ToRgba8(const Bitmap& bitmap, bool dither)
{
    static constexpr float kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    Rgba8 out{bitmap.Width(), bitmap.Height(), {}};
    out.pixels.resize(size_t(out.width) * size_t(out.height) * 4);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const Color c = bitmap.ColorAt(x, y);
            // The offsets run from 1/32 to 31/32 and average 0.5, so the mean brightness is kept.
            // A level of 100.25 becomes 101 where the offset is at least 0.75, which is 4 of every
            // 16 pixels.
            const float offset = dither ? (kBayer[y & 3][x & 3] + 0.5f) / 16.0f : 0.5f;
            uint8_t* p = &out.pixels[(size_t(y) * size_t(out.width) + size_t(x)) * 4];
            const float rgb[3] = {c.r, c.g, c.b};
            for (int k = 0; k < 3; ++k)
                p[k] = uint8_t(std::clamp(std::floor(rgb[k] * 255.0f + offset), 0.0f, 255.0f));
            p[3] = uint8_t(std::clamp(std::floor(c.a * 255.0f + 0.5f), 0.0f, 255.0f));
        }
    }
    // Must follow quantizing, because a pixel counts as painted by its alpha byte: faint alpha
    // that rounded to 0 is filled too.
    BleedColour(out);
    return out;
}

bool WritePng(const std::filesystem::path& file, const Rgba8& image, bool quick)
{
    // Trying every row filter costs more than it saves on quick writes.
    stbi_write_force_png_filter = quick ? 1 : -1;
    // With an error code, a failure is returned here instead of thrown.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        LogError("cannot create the folder ", file.parent_path().string(), ": ", ec.message());
        return false;
    }
    if (!stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
        LogError("cannot write the picture ", file.string());
        return false;
    }
    return true;
}

}  // namespace mg::art
