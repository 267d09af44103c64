/*
 * Builds the stock window font: its family, height 13, normal weight.
 */
#include "platform/font.h"

namespace platform {

Font windowFont() {
  return Font{kWindowFontFamily, kWindowFontHeight, kWeightNormal};
}

}  // namespace platform
