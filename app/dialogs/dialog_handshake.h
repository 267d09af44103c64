// The shape of the dialogs that hand their output to the command that opened them: dialogAccepted is 0
// from the moment the procedure is made, so a dialog that never ran reads as cancelled; OK runs the
// dialog's own acceptance, which may refuse and keep the dialog open; OK and Cancel end the dialog with 1,
// and the command looks at dialogAccepted instead.
#pragma once

#include <cstdint>

#include "platform/dialog.h"

namespace app {

// setUp(dialog) fills the controls; accept(dialog) stores the output and returns true, or refuses and
// returns false having changed nothing.
template <typename SetUp, typename Accept>
platform::DialogProcedure handshakeProcedure(std::int32_t& dialogAccepted, SetUp setUp, Accept accept) {
  dialogAccepted = 0;
  return [&dialogAccepted, setUp, accept](platform::Dialog& dialog, const platform::DialogMessage& message) {
    if (message.type == platform::DialogMessage::Type::kInit) {
      dialogAccepted = 0;
      setUp(dialog);
      return true;
    }
    if (message.id == platform::kIdOk) {
      if (!accept(dialog)) return true;
      dialogAccepted = 1;
      dialog.end(1);
      return true;
    }
    if (message.id == platform::kIdCancel) {
      dialogAccepted = 0;
      dialog.end(1);
      return true;
    }
    return false;
  };
}

}  // namespace app
