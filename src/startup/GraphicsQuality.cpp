/*
 * Turns a graphics level into renderer settings and hands them to the renderer.
 */
#include "startup/GraphicsQuality.h"

#include "platform/engine/Registry.h"

mg::RendererSettings GraphicsQuality::ForLevel(int32_t nGraphics)
{
    mg::RendererSettings settings;  // the richest
    if (nGraphics <= 2) {
        // Level 1 or below gets a 512 map and level 2 a 1024 one; level 3 skips this block
        // altogether.
        settings.shadowMapSize = nGraphics <= 1 ? 512 : 1024;
        settings.softShadows = false;
        settings.chromaticAberration = false;
        settings.trilinearFiltering = false;
    }
    return settings;
}

void GraphicsQuality::Apply(int32_t nGraphics)
{
    if (mg::Renderer* renderer = mg::Registry::Current().Find<mg::Renderer>())
        renderer->Configure(ForLevel(nGraphics));
}
