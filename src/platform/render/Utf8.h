#pragma once
// UTF-8 to code points. Broken input (stray bytes, overlong forms, surrogates) becomes U+FFFD, one
// per bad byte, so a bad label never swallows the text after it.
#include <string>
#include <string_view>

namespace mg {

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace mg
