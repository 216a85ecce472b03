// Common icons: white symbols that sit on buttons, and a few coloured marks (stamina, star, arrow).
#include "tools/artgen/SpriteDef.h"
#include "tools/artgen/Style.h"

#include <cmath>

namespace mg::art {

namespace {

using namespace palette;

void Back(Bitmap& b)
{
    Path p = GridPath(b);
    p.AddRoundPolygon({{16, 64}, {60, 20}, {60, 45}, {110, 45}, {110, 83}, {60, 83}, {60, 108}}, 6);
    WhiteGlyph(b, p, 5 * Unit(b));
}

Path Gear(const Bitmap& b, glm::vec2 c, float outer, float root, int teeth)
{
    std::vector<glm::vec2> pts;
    for (int i = 0; i < teeth; ++i) {
        const float a = 2 * kPi * float(i) / float(teeth), step = kPi / float(teeth);
        const auto at = [&](float r, float angle) { return c + r * glm::vec2(std::cos(angle), std::sin(angle)); };
        pts.push_back(at(root, a - step * 0.95f));
        pts.push_back(at(outer, a - step * 0.45f));
        pts.push_back(at(outer, a + step * 0.45f));
        pts.push_back(at(root, a + step * 0.95f));
    }
    Path p = GridPath(b);
    p.AddRoundPolygon(pts, 2.5f);
    return p;
}

void Options(Bitmap& b)
{
    const Path gear = Gear(b, {64, 64}, 54, 40, 8);
    Path hole = GridPath(b);
    hole.AddCircle({64, 64}, 17);
    // The hole is passed separately, to be cut from the glyph instead of painted over it.
    WhiteGlyph(b, gear, 5 * Unit(b), &hole);
}

void Close(Bitmap& b)
{
    const float u = Unit(b);
    Path disc = GridPath(b);
    disc.AddCircle({64, 62}, 50);
    Shade(b, disc, Red, {5 * u, 6 * u, 0.5f, 0.4f, true});
    Path x = GridPath(b);
    for (float a : {kPi / 4, -kPi / 4}) {
        // Each bar is added under its own transform, turned 45 degrees one way and then the other
        // about the disc's centre. The transform must be set before the bar it applies to.
        x.SetTransform(Grid(b) * Affine::RotateAbout({64, 62}, a));
        x.AddRoundRect({32, 53, 96, 71}, 9);
    }
    WhiteGlyph(b, x, 3.5f * u);
}

// Returns the loudspeaker outline, moved right by dx grid units.
Path Speaker(const Bitmap& b, float dx)
{
    Path p(Grid(b) * Affine::Translate({dx, 0}));
    p.AddRoundPolygon({{18, 48}, {40, 48}, {66, 24}, {66, 104}, {40, 80}, {18, 80}}, 6);
    return p;
}

// A red cross over the right half, for "off".
void Cross(Bitmap& b)
{
    Path x = GridLine(b, {{82, 46}, {112, 82}}, 11);
    x.Add(GridLine(b, {{82, 82}, {112, 46}}, 11));
    Shade(b, x, Red, {3.5f * Unit(b), 3 * Unit(b), 0.5f, 0.3f});
}

// Draws either state from the same speaker. When on, the sound waves join the speaker's path
// before WhiteGlyph runs, so symbol and waves are treated as one glyph. When off, the speaker
// moves 4 to the right, ending at x 70, and the red cross is laid on last.
void Sound(Bitmap& b, bool on)
{
    const float u = Unit(b);
    Path p = Speaker(b, on ? 0.0f : 4.0f);
    if (on) {
        Path arcs = GridPath(b);
        // Each wave is finished with End, so the second arc starts afresh and no line links the
        // two.
        arcs.ArcTo({68, 64}, 20, -0.85f, 0.85f).End();
        arcs.ArcTo({68, 64}, 38, -0.8f, 0.8f).End();
        p.Add(StrokePath(arcs, 10 * u));
    }
    WhiteGlyph(b, p, 5 * u);
    if (!on)
        Cross(b);
}

// Builds two joined notes as a single path for Music. Each head is an ellipse tilted about its own
// centre, and the stems rise from the right side of the heads to the sloping beam.
Path Note(const Bitmap& b)
{
    Path p = GridPath(b);
    for (glm::vec2 c : {glm::vec2{36, 94}, glm::vec2{88, 82}}) {
        p.SetTransform(Grid(b) * Affine::RotateAbout(c, -0.4f));
        p.AddEllipse(c, 17, 12);
    }
    // Back to the plain grid, or the stems and beam would take the tilt of the last head.
    p.SetTransform(Grid(b));
    p.AddRect({44, 34, 52, 94});
    p.AddRect({96, 22, 104, 82});
    p.AddRoundPolygon({{44, 30}, {104, 14}, {104, 36}, {44, 52}}, 2);
    return p;
}

// The slash is drawn after the note, right across it; the note itself is the same in both states.
void Music(Bitmap& b, bool on)
{
    const float u = Unit(b);
    WhiteGlyph(b, Note(b), 5 * u);
    if (!on) {
        const Path slash = GridLine(b, {{20, 22}, {108, 106}}, 12);
        Shade(b, slash, Red, {3.5f * u, 3 * u, 0.5f, 0.3f});
    }
}

// Assembles a globe from overlapping pieces in one path: the rim, a stroked ellipse as the
// meridian, two centre lines and two parallels.
void Language(Bitmap& b)
{
    const float u = Unit(b);
    const glm::vec2 c{64, 64};
    Path p = GridPath(b);
    p.AddArcBand(c, 38, 47, 0, 2 * kPi);
    Path meridian = GridPath(b);
    meridian.AddEllipse(c, 19, 42);
    p.Add(StrokePath(meridian, 7 * u));
    p.AddRect({60.5f, 20, 67.5f, 108});
    p.AddRect({20, 60.5f, 108, 67.5f});
    // At y 40, 24 above the centre, the rim's band lies roughly 29 to 40 units to the side. The
    // bar reaches 31, so it ends within the band and does not stick out.
    p.AddRect({33, 37, 95, 43});
    p.AddRect({33, 85, 95, 91});
    WhiteGlyph(b, p, 4.5f * u);
}

void Stamina(Bitmap& b)
{
    const float u = Unit(b);
    Path bolt = GridPath(b);
    bolt.AddRoundPolygon({{82, 6}, {24, 74}, {58, 74}, {42, 122}, {104, 50}, {70, 50}, {92, 6}}, 3);
    Shade(b, bolt, Gold, {5 * u, 6 * u, 0.6f, 0.35f, true});
}

void Plus(Bitmap& b)
{
    const float u = Unit(b);
    Path disc = GridPath(b);
    disc.AddCircle({64, 62}, 52);
    Shade(b, disc, Green, {5 * u, 7 * u, 0.5f, 0.4f, true});
    Path plus = GridPath(b);
    // Both bars are 20 thick and centred on {64, 62}, the middle of the disc.
    plus.AddRoundRect({54, 28, 74, 96}, 6);
    plus.AddRoundRect({30, 52, 98, 72}, 6);
    WhiteGlyph(b, plus, 4 * u);
}

void Video(Bitmap& b)
{
    const float u = Unit(b);
    Path screen = GridPath(b);
    screen.AddRoundRect({10, 24, 118, 104}, 18);
    Shade(b, screen, Purple, {5 * u, 6 * u, 0.5f, 0.35f, true});
    Path play = GridPath(b);
    play.AddRoundPolygon({{50, 42}, {88, 64}, {50, 86}}, 5);
    WhiteGlyph(b, play, 4 * u);
}

// Uses its own grid of 64 units across, scaled by width alone, because the sprite is 64 x 80 and
// not square. The glow is painted first so that it stays behind the arrow.
void Arrow(Bitmap& b)
{
    Path p(Affine::Scale(float(b.Width()) / 64.0f));
    p.AddRoundPolygon({{21, 6}, {43, 6}, {43, 36}, {58, 36}, {32, 70}, {6, 36}, {21, 36}}, 3);
    const float u = float(b.Width()) / 64.0f;
    Glow(b, b.Coverage(p), 4 * u, WithAlpha(Gold.hi, 0.6f));
    Shade(b, p, Gold, {2.5f * u, 4 * u, 0.6f, 0.4f, true});
}

void Star(Bitmap& b)
{
    const float u = Unit(b);
    Path star = GridPath(b);
    star.AddRoundPolygon(StarPoints({64, 68}, 58, 27), 5);
    Shade(b, star, Gold, {5 * u, 7 * u, 0.6f, 0.4f, true});
    Sparkle(b, glm::vec2{92, 34} * u, 12 * u);
}

void Waiting(Bitmap& b)
{
    const float u = Unit(b);
    constexpr int dots = 10;
    for (int i = 0; i < dots; ++i) {
        // The leading dot is at the top; the tail fades anticlockwise behind it.
        const float a = -kPi / 2 - 2 * kPi * float(i) / float(dots);
        // Falls from 1 at the leading dot to 0.1 at the last. The radius thus goes from 11 to 5.6
        // and the opacity from 1 to 0.325, so even the last dot stays visible.
        const float k = 1.0f - float(i) / float(dots);
        Path dot = GridPath(b);
        dot.AddCircle(glm::vec2{64, 64} + 44.0f * glm::vec2(std::cos(a), std::sin(a)), 5 + 6 * k);
        const Mask m = b.Coverage(dot);
        Glow(b, m, 3 * u, WithAlpha(Teal.mid, 0.5f * k));
        b.Fill(m, Mix(Teal.hi, White, k), 0.25f + 0.75f * k);
    }
}

// Registers a square icon. It takes a plain function pointer, which lambdas convert to only if
// they capture nothing; that is why the on and off variants below spell out their flag.
void Add(SpriteList& list, const char* name, int size, void (*draw)(Bitmap&))
{
    list.push_back({name, size, size, {}, [draw](Bitmap& b, const Fonts&) { draw(b); }});
}

}  // namespace

void AddIconSprites(SpriteList& list)
{
    Add(list, "ui_icon_back", 96, Back);
    Add(list, "ui_icon_options", 96, Options);
    Add(list, "ui_icon_close", 80, Close);
    Add(list, "ui_icon_sound_on", 96, [](Bitmap& b) { Sound(b, true); });
    Add(list, "ui_icon_sound_off", 96, [](Bitmap& b) { Sound(b, false); });
    Add(list, "ui_icon_music_on", 96, [](Bitmap& b) { Music(b, true); });
    Add(list, "ui_icon_music_off", 96, [](Bitmap& b) { Music(b, false); });
    Add(list, "ui_icon_language", 96, Language);
    Add(list, "ui_icon_stamina", 80, Stamina);
    Add(list, "ui_icon_plus", 64, Plus);
    Add(list, "ui_icon_video", 96, Video);
    // Not square, so it cannot go through Add.
    list.push_back({"ui_icon_arrow", 64, 80, {}, [](Bitmap& b, const Fonts&) { Arrow(b); }});
    Add(list, "ui_icon_star", 96, Star);
    Add(list, "ui_waiting", 96, Waiting);
}

}  // namespace mg::art
