#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
#include <string>
#include <string_view>

std::string Base64Encode(std::string_view bytes);
// Strict: false for a length not a multiple of 4, a character outside the alphabet, misplaced padding
// or non-zero padding bits.
bool Base64Decode(std::string_view text, std::string& bytes);
