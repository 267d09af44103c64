// A shell run for the mouse: a scene set up and painted at 800 x 600, and presses whose command trace the
// test reads.
#pragma once

#include <algorithm>
#include <vector>

#include "app/model/command_ids.h"
#include "app/model/document.h"
#include "app/pipeline/repaint_commands.h"
#include "resources/main_menu.h"
#include "tests/support/shell_run.h"

namespace testing_support {

// What the window shows before a press: view, effective task, series type, the first `required` etalons
// required, and the entries of the selected subset (etalons 1, 2, ...).
struct ClickScene {
  std::int32_t view = app::VIEW_ETALONS;
  std::uint16_t task = app::TASK_JOINT_DETECTION;
  std::uint16_t series = app::SERIES_FIXED_WHOLE;
  std::uint16_t required = 20;
  std::int32_t selected = 0;
  // A series type painted once before the scene's own, whose rectangles the scene's paint may leave behind.
  std::uint16_t earlierSeries = 0;
};

class ClickRun : public ShellRun {
 protected:
  // Starts the program, sets the scene and paints it, so that the stored rectangles are the scene's.
  void show(const ClickScene& scene) {
    startAndPaint();
    app::Shell& s = shell();
    if (scene.earlierSeries != 0) {
      s.settings.task.seriesType = scene.earlierSeries;
      repaint();
    }
    s.settings.view.viewMode = scene.view;
    s.settings.task.taskType = scene.task;
    s.settings.task.selectedTask = scene.task;
    s.settings.task.seriesType = scene.series;
    app::RequiredEtalons& required = s.document.required;
    required.requiredFlags.fill(0);
    std::fill_n(required.requiredFlags.begin(), scene.required, std::uint16_t{1});
    app::rebuildRequiredList(required);
    app::PatternTuples& tuples = s.document.patternTuples;
    tuples.selectedSubsetCount = scene.selected;
    for (std::int32_t i = 0; i < scene.selected; ++i) tuples.selectedSubset[i] = i + 1;
    repaint();
  }

  // The commands the press sent, in order, nested ones included.
  std::vector<int> press(std::int32_t x, std::int32_t y) {
    const std::size_t first = host->messages().size();
    host->clearInvalidations();
    host->mouseDown(platform::Point{x, y});
    return commandsSince(first);
  }

  // Whether the last press had the stored rectangle repainted with erase, grown by the pixels its frame
  // lines reach beyond it (the repaint commands consume the redraw flags, so this is what the flags did).
  bool repaintedSincePress(const app::ScreenRect& r, int growRight = 0, int growBottom = 0) const {
    const platform::Rect want = app::grownRect(r, 0, 0, growRight, growBottom);
    for (const platform::Invalidation& i : host->invalidations()) {
      if (!i.whole && i.erase && i.rect == want) return true;
    }
    return false;
  }
  bool buttonColumnRepainted() { return repaintedSincePress(shell().frame.buttons.buttonColumnRect, 1, 1); }

  static std::vector<int> only(int id) { return {id}; }
};

}  // namespace testing_support
