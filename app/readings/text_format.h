// Numbers in the results view's texts, in the C locale whatever the environment.
#pragma once

#include <string>

namespace app {

// The value with three significant digits in the form of "%.3g", in the C locale whatever the environment.
std::string threeDigits(double value);

// The value with the given digits after the point, in the form of "%.2f" or "%.3f", in the C locale.
std::string fixedDecimals(double value, int decimals);

}  // namespace app
