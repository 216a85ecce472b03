#pragma once
// Review pictures of the lobby viewer: a lobby model seen through the viewer rig (ContentNames.h) at
// the default pose and the four part close-ups.
#include "platform/render/Image.h"

#include <string>
#include <vector>

namespace mg::content {

class ContentSession;
class OffscreenRenderer;

std::vector<Image> RenderLobbyPoses(OffscreenRenderer& gl, ContentSession& session, const std::string& model, int width,
                                    int height);

}  // namespace mg::content
