// The main window: the handles and records it holds for its whole life, its window procedure with the
// message table, window creation with every start-up default, and window destruction.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "app/settings.h"
#include "engine/chains_header.h"
#include "engine/pulse_header.h"
#include "engine/series_header.h"
#include "platform/font.h"
#include "platform/surface.h"
#include "platform/window.h"

namespace app {

// Id of the child edit control "Tmin Text"; it lies outside both command ranges, so its notifications do
// nothing.
constexpr int IDC_TMIN_EDIT = 225;

// Internal command that closes the window, as the Exit button sends it.
constexpr int CM_EXIT = 204;

struct MainWindow {
  platform::Window* hMainWnd = nullptr;
  std::optional<platform::Font> hFont;  // the window font, set at creation
  std::optional<platform::Surface> hRestartBitmap;
  std::optional<platform::Surface> hExitBitmap;
  std::optional<platform::Surface> hNextBitmap;
  std::optional<platform::Surface> hSelectAllBitmap;
  std::optional<platform::Surface> hUnselectAllBitmap;
  platform::EditControl* hTminEdit = nullptr;  // owned by the window

  std::array<engine::PulseHeader, etalonsCount> etalons{};  // index = etalon number - 1
  engine::SeriesHeader* lpSeriesHeader = nullptr;
  engine::ChainsHeader* lpChainsHeader = nullptr;
};

// The handles and records of the one main window.
MainWindow& mainWindow();

// The window procedure: creation, destruction, paint and commands go to their handlers; a command is
// dispatched by the low 16 bits of its id alone. Creation answers platform::kCreateFailed when onCreate
// refuses.
std::intptr_t mainWindowProc(platform::Window& window, const platform::Message& message);

// Window creation: loads the five button pictures (a missing one is a fatal error and makes creation fail),
// makes the etalon table, the required list, the sequences and the chain record, sets every start-up default
// and the menu check marks, makes the first series without noise, and creates the edit control. Returns 1,
// or 0 after a missing picture.
int onCreate(platform::Window& window);

// Window destruction: releases the pictures, the font, the etalon samples, the lists, the records and the
// subset panel's arrays in that order, then ends the message loop with exit code 0.
void onDestroy(platform::Window& window);

// Commands by id; lParam and the notification code are not looked at.
void onCommand(platform::Window& window, int id, std::intptr_t lParam, int notification);

// Puts the shell's settings, layout, panel and window state back to their program-start values, as for a new
// run of the program; only valid while no main window exists.
void resetShellState();

}  // namespace app
