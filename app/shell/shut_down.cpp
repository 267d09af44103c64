// Window destruction: everything the window made goes back in one fixed order.
#include "app/model/params_header.h"
#include "app/shell/button_bitmaps.h"
#include "app/shell/main_window.h"
#include "engine/chains_header.h"
#include "engine/series_header.h"
#include "platform/allocation.h"
#include "simulation/restore_error_header.h"

namespace app {

void onDestroy(Shell& shell, platform::Window& window) {
  MainWindow& mw = shell.window;
  Document& doc = shell.document;
  // Each picture handle is reached through its member pointer in bitmapLoads, the table onCreate
  // loads from, so a picture added there is released here too.
  for (const BitmapLoad& load : bitmapLoads) (mw.*load.handle).reset();
  mw.hFont.reset();
  for (engine::PulseHeader& etalon : doc.etalons) platform::releaseAndClear(etalon.lpData);
  // Each list pointer is released and cleared, and its size is zeroed with it, so no field goes on
  // naming freed memory.
  platform::releaseAndClear(doc.required.requiredList);
  doc.required.requiredCount = 0;
  platform::releaseAndClear(doc.sequences.etalonSequence);
  doc.sequences.etalonSequenceSize = 0;
  platform::releaseAndClear(doc.sequences.pendingSequence);
  doc.sequences.pendingSequenceSize = 0;
  // The record pointers are nulled after freeing, so nothing later frees them a second time.
  if (doc.lpSeriesHeader != nullptr) engine::freeSeriesHeader(&window, doc.lpSeriesHeader);
  doc.lpSeriesHeader = nullptr;
  if (doc.lpChainsHeader != nullptr) engine::freeChainsHeader(&window, doc.lpChainsHeader);
  doc.lpChainsHeader = nullptr;
  simulation::freeRestErrHeader(&window, shell.lpRestErrorHeader);
  shell.lpRestErrorHeader = nullptr;
  releaseSubsetPanel(shell.subsetPanel, shell.document.patternTuples);
  if (shell.lpParamsHeader != nullptr) freeParamsHeader(&window, shell.lpParamsHeader);
  shell.lpParamsHeader = nullptr;
  mw.hTminEdit = nullptr;   // destroyed with the window
  shell.frame.painted = 0;  // no rectangle describes a screen any more
  // Ends the message loop with exit code 0 only after every release above has run.
  window.quit(0);
}

}  // namespace app
