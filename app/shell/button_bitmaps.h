// The five button pictures of the main window: the order in which creation loads them, the handle each one
// fills and the text of its fatal error. Creation, destruction and the tests walk the same table.
#pragma once

#include <array>
#include <optional>

#include "app/model/shell.h"
#include "resources/button_pictures.h"

namespace app {

struct BitmapLoad {
  int id;
  std::optional<platform::Surface> MainWindow::*handle;
  const char* missingText;
};

constexpr std::array<BitmapLoad, 5> bitmapLoads{{
    {resources::ButtonStart, &MainWindow::hRestartBitmap, "No Bitmap <ButtonStart>"},
    {resources::ButtonExit, &MainWindow::hExitBitmap, "No Bitmap <ButtonExit>"},
    {resources::IDB_BITMAP1, &MainWindow::hNextBitmap, "No Bitmap <IDB_BITMAP1>"},
    {resources::IDB_BITMAP5, &MainWindow::hSelectAllBitmap, "No Bitmap <IDB_BITMAP5>"},
    {resources::IDB_BITMAP4, &MainWindow::hUnselectAllBitmap, "No Bitmap <IDB_BITMAP4>"},
}};

}  // namespace app
