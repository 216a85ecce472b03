#include "tools/artgen/AppIcon.h"

#include "tools/artgen/Scenery.h"
#include "tools/artgen/Style.h"
#include "tools/artgen/draw/PngFile.h"

#include <string>

namespace mg::art {

namespace {

using namespace palette;

Path RoundRect(const Rect& r, float radius)
{
    Path p;
    p.AddRoundRect(r, radius);
    return p;
}

Rect Inset(const Rect& r, float by) { return {r.x0 + by, r.y0 + by, r.x1 - by, r.y1 - by}; }

// The forest battlefield cut to the face, closer than the campaign shows it, so the leading tank
// still reads at menu sizes: the scene is painted 1.5 times the face's height and placed with that
// tank (at 64 %, 74 % of the picture) a little below the face's centre.
void PaintFace(Bitmap& b, const Rect& face, float radius)
{
    const float fw = face.x1 - face.x0, fh = face.y1 - face.y0;
    const int h = int(fh * 1.5f);
    const int w = h * 16 / 9;
    Bitmap scene(w, h);
    PaintScene(scene, ThemeOf(0), Framing::Campaign);
    Bitmap layer(b.Width(), b.Height());
    layer.Fill(RoundRect(face, radius), White);
    const int x = int(face.x0 + 0.5f * fw - 0.64f * float(w));
    const int y = int(face.y0 + 0.64f * fh - 0.74f * float(h));
    layer.Draw(scene, x, y, 1.0f, Blend::Atop);
    b.Draw(layer, 0, 0);
}

}  // namespace

Bitmap DrawAppIcon(int size)
{
    Bitmap b(size, size);
    const float u = Unit(b);
    const Rect body{7 * u, 5 * u, 121 * u, 119 * u};
    const Mask outer = Grown(RoundRect(body, 24 * u), 2.5f * u, b);
    DropShadow(b, outer, {0, 3 * u}, 3 * u, WithAlpha(Ink, 0.55f));
    b.Fill(outer, Gold.edge);
    const Mask ring = b.Coverage(RoundRect(body, 24 * u));
    b.Fill(ring, Paint::Vertical(body.y0, body.y1, {{0, Gold.hi}, {0.3f, Gold.mid}, {1, Gold.low}}));
    Bevel(b, ring, 3 * u, 0.6f);
    const Rect face = Inset(body, 7 * u);
    b.Fill(RoundRect(face, 18 * u), Gold.edge);
    const Rect picture = Inset(face, 1.5f * u);
    PaintFace(b, picture, 17 * u);
    InnerShadow(b, b.Coverage(RoundRect(picture, 17 * u)), {0, 3 * u}, 3 * u, WithAlpha(Navy950, 0.8f));
    Gloss(b, ring, body, 0.25f);
    return b;
}

bool WriteAppIcons(const std::filesystem::path& dir, const std::string& name)
{
    // Drawn once large and shrunk, so the small sizes keep the same picture, evenly filtered.
    const Bitmap master = DrawAppIcon(512);
    for (int size : {48, 128, 256, 512}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const Bitmap icon = size == 512 ? master : master.Resized(size, size);
        if (!WritePng(dir / folder / "apps" / (name + ".png"), ToRgba8(icon, false)))
            return false;
    }
    return true;
}

}  // namespace mg::art
