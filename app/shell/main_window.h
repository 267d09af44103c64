// The main window's procedure with its message table, and the handlers of creation, destruction and
// commands. Every handler works on the shell it is given.
#pragma once

#include <cstdint>

#include "app/model/command_ids.h"
#include "app/model/shell.h"
#include "platform/window.h"

namespace app {

// Id of the child edit control "Tmin Text"; it lies outside both command ranges, so its notifications do
// nothing.
constexpr int IDC_TMIN_EDIT = 225;

// The window procedure: creation, destruction, paint and commands go to their handlers; a command is
// dispatched by the low 16 bits of its id alone. Creation answers platform::kCreateFailed when onCreate
// refuses.
std::intptr_t mainWindowProc(Shell& shell, platform::Window& window, const platform::Message& message);

// The procedure a host calls, bound to the shell; the shell must outlive the window.
platform::WindowProcedure windowProcedure(Shell& shell);

// Window creation: loads the five button pictures (a missing one is a fatal error and makes creation fail),
// makes the etalon table, the required list, the sequences and the chain record, sets every start-up default
// and the menu check marks, makes the first series without noise, and creates the edit control. Returns 1,
// or 0 after a missing picture.
int onCreate(Shell& shell, platform::Window& window);

// Window destruction: releases the pictures, the font, the etalon samples, the lists, the records and the
// subset panel's arrays and the series-parameter panel's record in that order, then ends the message loop
// with exit code 0.
void onDestroy(Shell& shell, platform::Window& window);

// Commands by id; lParam and the notification code are not looked at.
void onCommand(Shell& shell, platform::Window& window, int id, std::intptr_t lParam, int notification);

}  // namespace app
