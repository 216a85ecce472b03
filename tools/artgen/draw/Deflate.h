#pragma once
// A quick zlib stream: one hash probe per position and the fixed Huffman codes. Much faster than
// a thorough search on large pictures, and within a few percent of its size on painted ones.
#include <cstdint>
#include <span>
#include <vector>

namespace mg::art {

std::vector<uint8_t> ZlibCompress(std::span<const uint8_t> data);

}  // namespace mg::art
