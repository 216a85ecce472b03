#pragma once
// What the graphics level (account option 0 to 4) asks of the renderer: a smaller shadow map, a
// single shadow tap, a vignette without colour fringes and one mip level per texture tap on the
// lower levels, where a weak machine needs the frame time; levels 3 and up keep the richest
// settings. Applied where the level's screen settings are: the title and the lobby.
#include "platform/render/Renderer.h"

#include <cstdint>

struct GraphicsQuality {
    // Level 0 or less is the lowest, 4 or more the highest.
    static mg::RendererSettings ForLevel(int32_t nGraphics);
    // Sets the registry's renderer to the level; nothing when the run has no renderer (headless).
    static void Apply(int32_t nGraphics);
};
