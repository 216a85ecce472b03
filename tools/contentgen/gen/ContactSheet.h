#pragma once
// Review sheets: pictures laid out in a grid on a dark backdrop with a caption under each.
#include "platform/render/Image.h"

#include <string>
#include <vector>

namespace mg::content {

struct SheetEntry {
    Image image;
    std::string caption;
};

Image MakeContactSheet(const std::vector<SheetEntry>& entries, int columns);

}  // namespace mg::content
