/*
 * Lays sprites out in a grid of twelve columns, each scaled into a checkered box with its name
 * below. Items with a border get a second cell, appended after all the originals, whose picture
 * NineSlice makes at a larger size. Cells only point to their pictures: the caller's bitmaps must
 * live through the call, and the stretched ones are held in a local vector until the sheet is
 * drawn.
 */
#include "tools/artgen/ContactSheet.h"

#include "tools/artgen/Style.h"

#include <algorithm>
#include <cmath>

namespace mg::art {

namespace {

constexpr int kCell = 150, kLabel = 20, kColumns = 12, kMargin = 10;

// The squares are 8 pixels wide and counted from the box's own corner, so every box starts with a
// dark one.
void Checker(Bitmap& sheet, const IRect& r)
{
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            const bool dark = (((x - r.x0) / 8) + ((y - r.y0) / 8)) % 2 == 0;
            sheet.At(x, y) = Premultiply(dark ? Hex(0x3A4150) : Hex(0x4A5262));
        }
}

// Scaled to fit the box, centred in it.
void Place(Bitmap& sheet, const Bitmap& pic, const IRect& box)
{
    // Small sprites are shown at up to twice their size, so their detail can be judged.
    const float k =
        std::min({2.0f, float(box.Width()) / float(pic.Width()), float(box.Height()) / float(pic.Height())});
    // A 512 x 192 banner in the 142-pixel box becomes 142 x 53. The lower limit of 1 keeps a very
    // thin picture from rounding to nothing.
    const int w = std::max(1, int(std::round(float(pic.Width()) * k)));
    const int h = std::max(1, int(std::round(float(pic.Height()) * k)));
    const Bitmap fit = pic.Resized(w, h);
    sheet.Draw(fit, box.x0 + (box.Width() - w) / 2, box.y0 + (box.Height() - h) / 2);
}

}  // namespace

// The border holds left, top, right and bottom in that order. Each output pixel copies one source
// pixel, without blending.
Bitmap NineSlice(const Bitmap& src, glm::ivec4 border, int width, int height)
{
    Bitmap out(width, height);
    const int l = border.x, t = border.y, r = border.z, b = border.w;
    // With a size of 100, a source of 40 and borders of 10, pixel 5 reads 5, 95 reads 35 and 50
    // reads 10 + 40 * 20 / 80 = 20. The limits of 1 avoid dividing by zero when the borders use up
    // the whole length.
    const auto map = [](int p, int size, int lo, int hi, int srcSize) {
        if (p < lo)
            return p;
        if (p >= size - hi)
            return srcSize - (size - p);
        const int mid = std::max(1, srcSize - lo - hi), span = std::max(1, size - lo - hi);
        return lo + std::min(mid - 1, (p - lo) * mid / span);
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.At(x, y) = src.At(std::clamp(map(x, width, l, r, src.Width()), 0, src.Width() - 1),
                                  std::clamp(map(y, height, t, b, src.Height()), 0, src.Height() - 1));
    return out;
}

Bitmap ContactSheet(const std::vector<SheetItem>& items, const FontFace* font)
{
    std::vector<SheetItem> cells = items;
    // A null picture marks a cell still to be made below, so each item passed in must have one.
    for (const SheetItem& item : items)
        if (item.border != glm::ivec4(0))
            cells.push_back({item.name + " (stretched)", nullptr, item.border});
    std::vector<Bitmap> stretched;
    // Cells keep pointers into this vector; without the reserve, growth would move the bitmaps and
    // leave those pointers dangling.
    stretched.reserve(cells.size());
    for (SheetItem& cell : cells) {
        if (cell.picture)
            continue;
        // The first matching name wins, so names of sliced sprites must be unique.
        const auto source = std::find_if(items.begin(), items.end(),
                                         [&](const SheetItem& i) { return cell.name == i.name + " (stretched)"; });
        const Bitmap& p = *source->picture;
        // Bars stretch along their length, panels both ways.
        const int w = p.Width(), h = p.Height();
        // A 200 x 50 bar becomes 500 x 50, and a 100 x 100 panel 160 x 120.
        const glm::ivec2 size = w >= 2 * h   ? glm::ivec2(w * 5 / 2, h)
                                : h >= 2 * w ? glm::ivec2(w, h * 5 / 2)
                                             : glm::ivec2(w * 8 / 5, h * 6 / 5);
        stretched.push_back(NineSlice(p, cell.border, size.x, size.y));
        cell.picture = &stretched.back();
    }
    // Rounds up: 30 cells give 41 / 12 = 3 rows, and an empty list gives none, only the margins.
    const int rows = int(cells.size() + kColumns - 1) / kColumns;
    Bitmap sheet(kMargin * 2 + kColumns * kCell, kMargin * 2 + rows * (kCell + kLabel));
    sheet.FillAll(palette::Navy900);
    for (size_t i = 0; i < cells.size(); ++i) {
        const int cx = kMargin + int(i % kColumns) * kCell, cy = kMargin + int(i / kColumns) * (kCell + kLabel);
        const IRect box{cx + 4, cy + 4, cx + kCell - 4, cy + kCell - 4};
        Checker(sheet, box);
        Place(sheet, *cells[i].picture, box);
        if (font) {
            std::string label = cells[i].name;
            // Shortens a name until it fits the box's width, but keeps at least four characters
            // even if they are too wide.
            while (label.size() > 4 && font->InkWidth(label, 11) > float(kCell - 8))
                label.pop_back();
            sheet.Fill(font->Text(label, 11, {float(cx + 5), float(cy + kCell + 9)}), palette::Text);
        }
    }
    return sheet;
}

}  // namespace mg::art
