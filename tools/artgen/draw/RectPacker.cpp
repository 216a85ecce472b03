/*
 * Packs rectangles by tracking a skyline: segments from left to right, together spanning the full
 * width, each holding the y below which space is still free. Insert tries the start of every
 * segment through RestingY and takes the smallest y, then Place lowers the free edge there. Gaps
 * left above a placed rectangle are not used again. PackRects sorts the sizes first but returns
 * the places in input order.
 */
#include "tools/artgen/draw/RectPacker.h"

#include <algorithm>
#include <numeric>

namespace mg::art {

SkylinePacker::SkylinePacker(int width, int height) : m_Width(width), m_Height(height)
{
    m_Skyline.push_back({0, 0, width});
}

int SkylinePacker::RestingY(size_t i, int w, int h) const
{
    const int x = m_Skyline[i].x;
    if (x + w > m_Width)
        return -1;
    int y = 0, left = w;
    for (size_t j = i; left > 0; ++j) {
        if (j >= m_Skyline.size())
            return -1;
        // The rectangle rests on the furthest edge it spans: over segments at y 0 (10 wide) and y
        // 5 (20 wide), a width of 15 gives 5.
        y = std::max(y, m_Skyline[j].y);
        left -= m_Skyline[j].width;
    }
    return y + h <= m_Height ? y : -1;
}

std::optional<glm::ivec2> SkylinePacker::Insert(int w, int h)
{
    if (w <= 0 || h <= 0)
        return std::nullopt;
    size_t best = m_Skyline.size();
    int bestY = 0, bestX = 0;
    for (size_t i = 0; i < m_Skyline.size(); ++i) {
        const int y = RestingY(i, w, h);
        if (y < 0)
            continue;
        // Equal heights go to the leftmost place.
        if (best == m_Skyline.size() || y + h < bestY + h || (y == bestY && m_Skyline[i].x < bestX)) {
            best = i;
            bestY = y;
            bestX = m_Skyline[i].x;
        }
    }
    if (best == m_Skyline.size())
        return std::nullopt;
    Place(best, bestX, bestY, w, h);
    return glm::ivec2(bestX, bestY);
}

void SkylinePacker::Place(size_t i, int x, int y, int w, int h)
{
    m_Skyline.insert(m_Skyline.begin() + std::ptrdiff_t(i), {x, y + h, w});
    // Trim the segments the new one now covers.
    for (size_t j = i + 1; j < m_Skyline.size();) {
        Segment& s = m_Skyline[j];
        const int end = x + w;
        if (s.x >= end)
            break;
        // Placing a width of 15 at x = 0 over segments 10 and 20 wide erases the first and cuts 5
        // from the second, which then starts at 15.
        const int cut = end - s.x;
        if (cut >= s.width) {
            m_Skyline.erase(m_Skyline.begin() + std::ptrdiff_t(j));
            continue;
        }
        s.x += cut;
        s.width -= cut;
        break;
    }
    // Merging neighbours of equal y keeps the list short and leaves no two adjacent segments
    // level.
    for (size_t j = 0; j + 1 < m_Skyline.size();) {
        if (m_Skyline[j].y == m_Skyline[j + 1].y) {
            m_Skyline[j].width += m_Skyline[j + 1].width;
            m_Skyline.erase(m_Skyline.begin() + std::ptrdiff_t(j + 1));
        } else {
            ++j;
        }
    }
}

std::optional<std::vector<glm::ivec2>> PackRects(std::span<const glm::ivec2> sizes, int width, int height)
{
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (sizes[a].y != sizes[b].y)
            return sizes[a].y > sizes[b].y;
        return sizes[a].x > sizes[b].x;
    });
    SkylinePacker packer(width, height);
    std::vector<glm::ivec2> places(sizes.size());
    for (size_t i : order) {
        const auto at = packer.Insert(sizes[i].x, sizes[i].y);
        // One size that fits nowhere, or has a side of zero or less, fails the whole call.
        if (!at)
            return std::nullopt;
        places[i] = *at;
    }
    return places;
}

}  // namespace mg::art
