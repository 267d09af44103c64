// Modal dialogs of the Qt host, built from dialog templates.
#pragma once

#include <QWidget>

#include "platform/dialog.h"
#include "platform/qt/qt_font_engine.h"

namespace platform::qt {

// Builds the dialog over parent, sends kInit, runs it modally and returns the value given to end().
// Escape and the title bar's close send kIdCancel to the procedure, which decides whether to end.
int runTemplateDialog(QWidget* parent, QtFontEngine& fonts, const DialogTemplate& dialog,
                      const DialogProcedure& procedure);

}  // namespace platform::qt
