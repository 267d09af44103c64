// The letters of the symbol font encoding: a text asked for in the "Symbol" family spells Greek letters
// with Latin ones (e for epsilon, s for sigma, C for capital chi). The installed symbol font holds its Greek
// letters at their own code points only, so the host rewrites such a text before it shapes it.
#pragma once

#include <string>
#include <string_view>

namespace platform::qt {

// The UTF-8 text with every Latin letter of the symbol encoding replaced by its Greek letter; digits, signs
// and every other character stay as they are.
std::string symbolEncodedText(std::string_view text);

}  // namespace platform::qt
