// The check that the screen equals a fresh paint: after a step, the whole window is painted again from the
// state as it stands into a surface of its own (erased first) and compared with what the steps left on the
// screen. The near-white marks of the series-parameter panel's erase pen count as white.
//
// The same check can run at the paints inside nested loops (dialogs, message boxes, the save dialog, the
// busy window's paints), with the state as it is at that moment, half-done command and all: there the open
// boxes cover the screen, so what the window painted, its surface, is compared.
//
// The draw-over of " Type more detales" is the one picture a fresh paint cannot give: a FreshPaintCheck
// watches the host's paints, and what such a paint updated is left out of the comparison until later
// paints have erased all of it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/model/shell.h"
#include "tests/support/scripted_host.h"

namespace testing_support {

struct PictureDifference {
  std::int64_t pixels = 0;
  platform::Rect bounds{};  // of the differing pixels, right and bottom excluded
  bool isEmpty() const { return pixels == 0; }
};

// Pixels of shown that differ from fresh, but those whose entry in leftOut (row by row, one per pixel, or
// empty) is set.
PictureDifference pictureDifference(const platform::Surface& shown, const platform::Surface& fresh,
                                    const std::vector<bool>& leftOut = {});

// "" when they agree, else "<n> pixels differ within [l, t, r, b)".
std::string describe(const PictureDifference& difference);

class FreshPaintCheck {
 public:
  // Watches the host's paints from now on; both must outlive the check, which must be made before the
  // steps it checks.
  FreshPaintCheck(platform::ScriptedHost& host, const app::Shell& shell);
  FreshPaintCheck(const FreshPaintCheck&) = delete;
  FreshPaintCheck& operator=(const FreshPaintCheck&) = delete;
  ~FreshPaintCheck();

  // The difference between the screen and a fresh paint of the whole window, "" when there is none (or
  // no window to paint).
  std::string difference();
  // Screens compared so far.
  std::uint64_t compared() const { return compared_; }

  // From now on the surface is also compared with a fresh paint at every every-th chance to paint that a
  // nested loop gives the window (1: at each one).
  void checkInnerPaints(std::uint64_t every = 1);
  // The first difference found at an inner paint since the last call, "" when none: "<the loop and its
  // paint, as the host names them>: <the difference>".
  std::string innerDifference() { return std::exchange(innerDifference_, std::string()); }
  // Inner paints compared so far.
  std::uint64_t innerCompared() const { return innerCompared_; }

 private:
  void notePaint(const platform::Region& updated, const platform::Region& erased);
  void compareInnerPaint(const std::string& loop);
  // The difference of shown from a fresh paint, none when there is nothing to paint; keepPictures: a
  // difference keeps both pictures where the environment asks.
  std::optional<std::string> compareWith(const platform::Surface& shown, bool keepPictures);

  platform::ScriptedHost& host_;
  const app::Shell& shell_;
  // Per pixel of the client area: what a draw-over paint left, less what later paints erased.
  std::vector<bool> drawnOver_;
  std::uint64_t compared_ = 0;
  std::uint64_t innerEvery_ = 0;  // 0: inner paints not compared
  std::uint64_t innerSeen_ = 0;
  std::uint64_t innerCompared_ = 0;
  std::string innerDifference_;
};

}  // namespace testing_support
