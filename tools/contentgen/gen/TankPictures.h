#pragma once
// The catalogue pictures: every tank's lobby model rendered from the same three-quarter view under
// the same light onto a clear background, packed into the atlas "UI/Tanks" (UI/Tanks.png and
// UI/Tanks.json, one sprite per catalogue picture name).
#include "platform/render/Image.h"
#include "tools/contentgen/gen/TankModel.h"

#include <string>
#include <vector>

namespace mg::content {

class ContentSession;
class OffscreenRenderer;
class OutputFiles;

inline constexpr int kPictureWidth = 256, kPictureHeight = 160;
inline constexpr std::string_view kPictureAtlas = "UI/Tanks";

struct TankPicture {
    std::string sprite;  // the catalogue's pic name
    Image image;
};

// Renders with GL when `gl` is given, else with the software rasterizer.
Image RenderTankPicture(OffscreenRenderer* gl, ContentSession& session, const TankDesc& desc, const TankModel& model,
                        int width = kPictureWidth, int height = kPictureHeight);

// A review render of the lobby model from any side: `azimuth` degrees round from the nose toward the
// left, `elevation` degrees above the horizon.
// `templatePath` picks the variant (the lobby model when empty).
Image RenderTankView(OffscreenRenderer* gl, ContentSession& session, const TankDesc& desc, const TankModel& model,
                     float azimuth, float elevation, int width, int height, const std::string& templatePath = {});

// Lays the pictures out in rows and writes the atlas picture and its sprite table.
bool WritePictureAtlas(OutputFiles& out, const std::vector<TankPicture>& pictures);

}  // namespace mg::content
