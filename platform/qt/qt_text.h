// Texts cross between the layer and the toolkit as UTF-8.
#pragma once

#include <QString>
#include <string_view>

namespace platform::qt {

inline QString toolkitText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace platform::qt
