/*
 * Tests the shell's shut-down through " Exit". After a start and a paint, Exit destroys the window
 * and ends the loop with code 0. It clears every bitmap, font and record pointer, and it returns
 * the live allocation count to the baseline that ShellRun keeps in live. A release observer
 * records the order in which selected blocks are released, first for the document's records and
 * then with the series-parameter panel open.
 */
#include <gtest/gtest.h>

#include "app/views/series_params/series_params_mouse.h"
#include "tests/support/message_recorder.h"
#include "tests/support/shell_run.h"

namespace {

using app::ScreenRect;
using platform::Color;

using NamedBlocks = std::vector<std::pair<const void*, std::string>>;

class ShutDown : public testing_support::ShellRun {
 protected:
  // The names of the given blocks in the order in which " Exit" releases them.
  std::vector<std::string> releaseOrderOnExit(const NamedBlocks& named) {
    // The observer lambda captures nothing, so the name table and the collected order reach it
    // through the context pointer.
    struct Trace {
      const NamedBlocks* named;
      std::vector<std::string> order;
    } trace{&named, {}};
    platform::setReleaseObserver(
        [](const void* block, void* context) {
          auto* t = static_cast<Trace*>(context);
          // Each released block is matched against the table and blocks not in the table are
          // ignored; a block listed twice would be named twice.
          for (const auto& [known, name] : *t->named) {
            if (known == block) t->order.push_back(name);
          }
        },
        &trace);
    host->command(resources::IDM_EXIT);
    // The observer is removed before trace goes out of scope, so no later release writes into a
    // dead local.
    platform::setReleaseObserver(nullptr, nullptr);
    return trace.order;
  }
};

TEST_F(ShutDown, ReleasesEverythingAndEndsTheLoopWithZero) {
  startAndPaint();
  ASSERT_NE(shell().document.patternTuples.selectedSubset, nullptr);  // made by the first paint of view 9
  // Start-up must have allocated something, or the final equality with live would prove nothing.
  EXPECT_GT(platform::liveAllocations(), live);
  host->command(resources::IDM_EXIT);
  EXPECT_TRUE(host->isDestroyed());
  // An ASSERT, so the dereference below runs only when an exit code exists.
  ASSERT_TRUE(host->exitCode().has_value());
  EXPECT_EQ(*host->exitCode(), 0);
  const app::MainWindow& mw = shell().window;
  const app::Document& doc = shell().document;
  const app::SubsetPanel& panel = shell().subsetPanel;
  const app::PatternTuples& tuples = shell().document.patternTuples;
  EXPECT_FALSE(mw.hRestartBitmap || mw.hExitBitmap || mw.hNextBitmap || mw.hSelectAllBitmap ||
               mw.hUnselectAllBitmap);
  EXPECT_FALSE(mw.hFont.has_value());
  for (const engine::PulseHeader& etalon : doc.etalons) EXPECT_EQ(etalon.lpData, nullptr);
  EXPECT_EQ(doc.required.requiredList, nullptr);
  EXPECT_EQ(doc.required.requiredCount, 0);
  EXPECT_EQ(doc.sequences.etalonSequence, nullptr);
  EXPECT_EQ(doc.sequences.etalonSequenceSize, 0);
  EXPECT_EQ(doc.sequences.pendingSequence, nullptr);
  EXPECT_EQ(doc.sequences.pendingSequenceSize, 0);
  EXPECT_EQ(doc.lpSeriesHeader, nullptr);
  EXPECT_EQ(doc.lpChainsHeader, nullptr);
  EXPECT_EQ(panel.ButtonsWhileSelectedSubsetRect, nullptr);
  EXPECT_EQ(panel.possibleSubsetRect, nullptr);
  EXPECT_EQ(tuples.selectedSubset, nullptr);
  EXPECT_EQ(tuples.selectedSubsetArray, nullptr);
  EXPECT_EQ(panel.possibleSubsetArrayRect, nullptr);
  // This size field is a pointer, and it is released like the arrays.
  EXPECT_EQ(tuples.selectedSubsetArraySize, nullptr);
  EXPECT_EQ(tuples.subsetCapacity, 0);
  EXPECT_EQ(tuples.reservedSubsetsCount, 0);
  // Every block the shell allocated has been released.
  EXPECT_EQ(platform::liveAllocations(), live);
}

// The records go back in the order of window destruction: etalon samples, required list, the two
// sequences, series record, chain record, subset-panel arrays.
TEST_F(ShutDown, ReleasesTheRecordsInItsOrder) {
  startAndPaint();
  const app::Document& doc = shell().document;
  const app::PatternTuples& tuples = shell().document.patternTuples;
  // The pointers are taken while the blocks are still live; after Exit they serve only as
  // addresses to match.
  const NamedBlocks named = {
      {doc.etalons[0].lpData, "etalon 1"},
      {doc.etalons[19].lpData, "etalon 20"},
      {doc.required.requiredList, "required list"},
      {doc.sequences.etalonSequence, "sequence"},
      {doc.sequences.pendingSequence, "pending sequence"},
      {doc.lpSeriesHeader, "series record"},
      {doc.lpChainsHeader, "chain record"},
      {tuples.selectedSubset, "selected subset"},
  };
  // A null entry would never be released and could match another null, which would make the order
  // meaningless.
  for (const auto& [block, name] : named) ASSERT_NE(block, nullptr) << name;
  const std::vector<std::string> order = releaseOrderOnExit(named);
  EXPECT_EQ(order, (std::vector<std::string>{"etalon 1", "etalon 20", "required list", "sequence",
                                             "pending sequence", "series record", "chain record",
                                             "selected subset"}));
  EXPECT_EQ(platform::liveAllocations(), live);
}

// The series-parameter panel's record, made by " View series parameters...", goes back after the subset
// panel's arrays, its click areas first.
TEST_F(ShutDown, ReleasesTheSeriesParameterPanelAfterTheSubsetPanel) {
  startAndPaint();
  // Opens the panel directly, so its record and click areas exist before Exit.
  app::viewSeriesParameters(shell(), *host);
  const app::ParamsHeader* panel = shell().lpParamsHeader;
  ASSERT_NE(panel, nullptr);
  const NamedBlocks named = {
      {shell().document.lpChainsHeader, "chain record"},
      {shell().document.patternTuples.selectedSubset, "selected subset"},
      {panel->pulsesSelectedAreas, "panel areas"},
      {panel, "panel record"},
  };
  const std::vector<std::string> order = releaseOrderOnExit(named);
  EXPECT_EQ(order,
            (std::vector<std::string>{"chain record", "selected subset", "panel areas", "panel record"}));
  // The shell's pointer is cleared as well as its block released.
  EXPECT_EQ(shell().lpParamsHeader, nullptr);
  EXPECT_EQ(platform::liveAllocations(), live);
}

}  // namespace
