#pragma once
// The lens of an upgrade close-up: the field of view and lens shift that put a part, seen from the
// close-up's pose, into a rectangle of the screen (the space the menus leave free), as large as it
// fits and centred there. The pose stays the one the viewer glides to; only the lens changes.
#include "platform/render/CameraView.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <optional>
#include <span>

struct LobbyLens {
    float fFieldOfView = 40.0f;
    glm::vec2 vecShift{0.0f};
};

LobbyLens LerpLens(const LobbyLens& from, const LobbyLens& to, float t);

// camera: the camera at the close-up's pose; fAspect: its viewport's width over height; points: the
// part's outline in world space; frame: the viewport rectangle (x0, y0, x1, y1, 0..1 from the bottom
// left) the part must fit. None when a point is not in front of the camera.
std::optional<LobbyLens> FitCloseUpLens(const mg::CameraView& camera, float fAspect, std::span<const glm::vec3> points,
                                        const glm::vec4& frame);
