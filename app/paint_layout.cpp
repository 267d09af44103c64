/*
 * One layout per process, made on the first call and shared.
 */
#include "app/paint_layout.h"

namespace app {

PaintLayout& paintLayout() {
  static PaintLayout layout;
  return layout;
}

}  // namespace app
