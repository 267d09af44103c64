// What the two statistics dialogs share: the error measure, the view, the fixed upper bound of the graph
// and, in the recognition form, whether the bounds are included. The clicks change working copies; OK stores
// them (reading the bound only when it is fixed), Cancel puts back the values found at opening.
#pragma once

#include "app/settings/settings.h"
#include "platform/dialog.h"
#include "platform/window.h"

namespace app {

// The bound accepted for the top of the statistics graph.
constexpr double kLowestUpperBound = 0.001;
constexpr double kHighestUpperBound = 1000.0;

class StatisticsViewDialog {
 public:
  // withRecognition: the form with the recognition error and "bounds incl.".
  StatisticsViewDialog(platform::Window* owner, StatisticsViewSettings& settings, int templateId,
                       bool withRecognition);

  bool operator()(platform::Dialog& dialog, const platform::DialogMessage& message);

 private:
  void setUp(platform::Dialog& dialog);
  bool click(const platform::Dialog& dialog, int id);
  void accept(platform::Dialog& dialog);
  void store(const StatisticsViewSettings& values);

  platform::Window* owner_;
  StatisticsViewSettings* settings_;
  int templateId_;
  bool withRecognition_;
  // The working copy of the settings the clicks change, and the settings as found at opening. The working
  // copy's upperBound is unused: the edit holds the new bound.
  StatisticsViewSettings working_;
  StatisticsViewSettings saved_;
};

}  // namespace app
