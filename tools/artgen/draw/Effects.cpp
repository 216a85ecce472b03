/*
 * Builds lighting effects from mask arithmetic and paints each into the target with one or two
 * fills. Soft edges come from blurring the shape's mask. Effects inside a shape are multiplied by
 * its coverage and painted with Blend::Atop, so they need the shape already painted in the target,
 * whose cover they leave as it was.
 */
#include "tools/artgen/draw/Effects.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace mg::art {

// The line is `width * 2` wide because half of it falls inside the outline, where the union
// absorbs it.
Mask Grown(const Path& shape, float width, const Bitmap& target)
{
    Mask fill = target.Coverage(shape);
    if (width <= 0)
        return fill;
    return Union(fill, target.Coverage(StrokePath(shape, width * 2)));
}

void DropShadow(Bitmap& target, const Mask& shape, glm::vec2 offset, float blur, Color color)
{
    target.Fill(shape.Blurred(blur, target.Bounds()).Shifted(offset, target.Bounds()), color);
}

void InnerShadow(Bitmap& target, const Mask& shape, glm::vec2 offset, float blur, Color color)
{
    // The surroundings must reach three sigma plus the shift beyond the shape, or the shade would
    // thin out at its edges. Blur 4 with offset (3, -5) gives ceil(12 + 5) + 2 = 19 pixels.
    const int margin = int(std::ceil(blur * 3 + std::max(std::abs(offset.x), std::abs(offset.y)))) + 2;
    const Mask outside = shape.Inverted(Grow(shape.Bounds(), margin));
    const Mask shade = outside.Blurred(blur, Grow(shape.Bounds(), margin)).Shifted(offset, target.Bounds());
    target.Fill(Intersection(shade, shape), color, 1.0f, Blend::Atop);
}

void InnerGlow(Bitmap& target, const Mask& shape, float blur, Color color)
{
    InnerShadow(target, shape, {0, 0}, blur, color);
}

void Bevel(Bitmap& target, const Mask& shape, float size, float strength, glm::vec2 toLight, Color light, Color dark)
{
    if (shape.Empty() || size <= 0)
        return;
    const Mask soft = shape.Blurred(size * 0.5f, target.Bounds());
    const glm::vec2 l = glm::normalize(toLight);
    // A blurred step rises at most 1 / (sigma sqrt(2 pi)) per pixel; scale that to 1.
    const float gain = size * 0.5f * 2.5066f;
    const IRect box = Intersect(shape.Bounds(), target.Bounds());
    Mask lit(box), shaded(box);
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            const float cover = shape.At(x, y);
            if (cover <= 0)
                continue;
            // Coverage rises towards the inside, so this difference points inward and its negative
            // faces out of the edge. It spans two pixels, hence the 0.5 in the next step.
            const glm::vec2 inward(soft.At(x + 1, y) - soft.At(x - 1, y), soft.At(x, y + 1) - soft.At(x, y - 1));
            const float facing = glm::dot(-inward * 0.5f * gain, l);
            lit.Ref(x, y) = std::clamp(facing, 0.0f, 1.0f) * cover * strength;
            shaded.Ref(x, y) = std::clamp(-facing, 0.0f, 1.0f) * cover * strength;
        }
    }
    target.Fill(lit, light, 1.0f, Blend::Atop);
    target.Fill(shaded, dark, 1.0f, Blend::Atop);
}

// The blurred mask also covers the shape's own area, so the order of painting decides whether the
// glow tints the shape or lies beneath it.
void Glow(Bitmap& target, const Mask& shape, float blur, Color color, Blend blend)
{
    target.Fill(shape.Blurred(blur, target.Bounds()), color, 1.0f, blend);
}

}  // namespace mg::art
