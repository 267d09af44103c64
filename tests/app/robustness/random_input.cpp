/*
 * Turns one seeded generator into input for the scripted host. step draws a press, drag, release,
 * move or menu command, using fixed shares. Most points fall inside the rectangles that
 * storedRectangles gathers from the shell. The callbacks built by answers reply to dialogs,
 * message boxes and save dialogs from the same generator. Each step rewrites lastStep_ and each
 * answer appends to it, so a failed check can report what the window was given.
 */
#include "tests/app/robustness/random_input.h"

#include <array>

#include "resources/main_menu.h"

namespace testing_support {
namespace {

void addRect(std::vector<app::ScreenRect>& out, const app::ScreenRect& r) {
  // A rectangle whose right edge is left of its left edge, such as left 10 and right 5, is
  // dropped; one with right equal to left is kept.
  if (r.right >= r.left && r.bottom >= r.top) out.push_back(r);
}

// Takes any range of ScreenRect, fixed arrays and vectors alike.
template <class Range>
void addRects(std::vector<app::ScreenRect>& out, const Range& rects) {
  for (const app::ScreenRect& r : rects) addRect(out, r);
}

void addSubsetRects(std::vector<app::ScreenRect>& out, const app::SubsetPanel& p,
                    const app::PatternTuples& tuples) {
  // The subset arrays are read only when allocated and only up to the counts the panel and the
  // tuples keep, so no rectangle is read past the drawn part.
  addRects(out, p.subsetEtalonRect);
  addRect(out, p.selectedSubsetRowRect);
  for (std::int32_t i = 0; p.possibleSubsetRect != nullptr && i < tuples.subsetCapacity; ++i) {
    addRect(out, p.possibleSubsetRect[i]);
  }
  for (std::int32_t i = 0; p.ButtonsWhileSelectedSubsetRect != nullptr && i < p.subsetButtonsCount; ++i) {
    addRect(out, p.ButtonsWhileSelectedSubsetRect[i]);
  }
  for (std::int32_t i = 0; p.tupleSubsetRect != nullptr && i < p.tupleSubsetRectsPlaced; ++i) {
    addRect(out, p.tupleSubsetRect[i]);
  }
  for (std::int32_t i = 0; p.possibleSubsetArrayRect != nullptr && i < p.reservedFramesDrawn; ++i) {
    // The bound is inclusive, so each drawn frame gives subsetCapacity + 1 rectangles; for
    // example, capacity 3 and 2 drawn frames give 8.
    for (std::int32_t k = 0; k <= tuples.subsetCapacity; ++k) addRect(out, p.possibleSubsetArrayRect[i][k]);
  }
}

// Texts of every kind a field can be given; numbers around the limits the dialogs check are frequent, so
// that many answers pass and change what the later steps run on.
constexpr std::array<const char*, 40> kTexts = {"",
                                                " ",
                                                "   ",
                                                "\t7",
                                                "abc",
                                                "Привет",
                                                "-",
                                                "+",
                                                "+-5",
                                                "--3",
                                                "0",
                                                "1",
                                                "2",
                                                "5",
                                                "19",
                                                "20",
                                                "21",
                                                "40",
                                                "100",
                                                "101",
                                                "181",
                                                "200",
                                                "600",
                                                "1200",
                                                "32767",
                                                "32768",
                                                "65535",
                                                "65536",
                                                "2147483647",
                                                "2147483648",
                                                "99999999999999999999",
                                                "-1",
                                                "-32768",
                                                "-2147483649",
                                                "1,2,3",
                                                "1, 2, 3,",
                                                ",,,",
                                                "1;2 3",
                                                "1.5",
                                                "3e2"};

}  // namespace

std::vector<app::ScreenRect> storedRectangles(const app::Shell& shell) {
  std::vector<app::ScreenRect> out;
  const app::FrameLayout& f = shell.frame;
  // Exit is left out: a press there ends the program, which then starts afresh and loses its depth.
  for (const app::ScreenRect& r :
       {f.buttons.nextButtonRect, f.buttons.selectAllButtonRect, f.buttons.unselectAllButtonRect,
        f.buttons.restartButtonRect, f.frames.seriesLengthFrameRect, f.frames.noiseLevelFrameRect,
        f.frames.lostDataFrameRect}) {
    addRect(out, r);
  }
  addRects(out, f.grid.etalonCellRect);
  addRects(out, f.seriesLengthItemRect);
  addRects(out, f.noiseLevelItemRect);
  addRects(out, f.lostDataItemRect);
  addSubsetRects(out, shell.subsetPanel, shell.document.patternTuples);
  addRect(out, shell.paramsButtons.paramsCancelRect);
  addRect(out, shell.paramsButtons.paramsOkRect);
  // The parameter header may be absent, and then its three rectangles are left out.
  if (shell.lpParamsHeader != nullptr) {
    addRect(out, shell.lpParamsHeader->rcAPlus);
    addRect(out, shell.lpParamsHeader->rcBMinus);
    addRect(out, shell.lpParamsHeader->rcPlot);
  }
  return out;
}

std::string RandomInput::text() {
  // Cases 0, 1 and 2 each come up once in 8 draws; the remaining 5 in 8 take a fixed text.
  switch (below(8)) {
    case 0:
      // From 100 to 159 copies of one digit.
      return std::string(static_cast<std::size_t>(100 + below(60)), static_cast<char>('0' + below(10)));
    case 1: {
      std::string list;
      // Between 0 and 29 numbers, each from 0 to 22 and followed by a comma or a blank, for
      // example "3,17 5,". A draw of 0 gives an empty text, and the last separator is kept.
      for (int i = below(30); i > 0; --i) list += std::to_string(below(23)) + (chance(80) ? "," : " ");
      return list;
    }
    case 2:
      // below(70000) gives 0 to 69999, so the number runs from -1000 to 68999.
      return std::to_string(below(70000) - 1000);
    default:
      return kTexts[static_cast<std::size_t>(below(static_cast<int>(kTexts.size())))];
  }
}

platform::DialogScript RandomInput::dialogAnswer(const platform::DialogTemplate& dialog) {
  platform::DialogScript script(dialog.id);
  for (const platform::DialogControl& control : dialog.controls) {
    // A control without an id cannot be addressed by the script.
    if (control.id == platform::kNoControlId) continue;
    if (control.kind == platform::ControlKind::kEdit && chance(70)) script.setText(control.id, text());
    const bool checkable = control.kind == platform::ControlKind::kCheckBox ||
                           control.kind == platform::ControlKind::kRadioButton;
    // Check boxes and radio buttons are clicked at most once, so each ends either as it was or
    // toggled.
    if (checkable && chance(30)) script.click(control.id);
  }
  // Mostly OK, so that the answers reach the settings; a refused OK leaves the dialog to be cancelled.
  return chance(85) ? script.ok() : script.cancel();
}

int RandomInput::boxAnswer(unsigned flags) {
  // Only the button bits of the flags decide. Yes/No boxes get yes or no evenly, OK-only boxes
  // always get OK, and any other set gets OK or Cancel evenly.
  switch (flags & platform::kMessageButtonMask) {
    case platform::kMessageYesNo:
      return chance(50) ? platform::kAnswerYes : platform::kAnswerNo;
    case platform::kMessageOk:
      return platform::kAnswerOk;
    default:
      return chance(50) ? platform::kAnswerOk : platform::kAnswerCancel;
  }
}

std::optional<std::string> RandomInput::saveAnswer() {
  static constexpr std::array<const char*, 6> kNames = {"a",     "b.bmp", "c.pcx",
                                                        "d.PCX", "e.txt", "missing/f.bmp"};
  // 40 in 100 save dialogs are cancelled.
  if (chance(40)) return std::nullopt;
  // The names cover no extension, a lowercase and an uppercase extension, an unrelated one, and a
  // subfolder this code does not create.
  return (folder_ / kNames[static_cast<std::size_t>(below(static_cast<int>(kNames.size())))]).string();
}

platform::GeneratedAnswers RandomInput::answers(RandomRunFigures& figures) {
  platform::GeneratedAnswers a;
  // The callbacks keep this and figures by reference, so both must outlive the host's use of the
  // answers.
  a.dialog = [this, &figures](const platform::DialogTemplate& d) {
    ++figures.dialogs;
    platform::DialogScript script = dialogAnswer(d);
    // Appends instead of replacing, since the step that opened the dialog has already set
    // lastStep_.
    lastStep_ += "; dialog " + std::to_string(d.id) + " answered";
    // Appended piece by piece: GCC 12 takes " " + std::to_string(id) for an overlapping copy at -O2 and
    // stops a -Werror Release build with a false -Wrestrict.
    for (const platform::DialogStep& step : script.steps()) {
      // Each text step is logged as " id='text'" and each click as " click id", in the script's
      // order.
      const bool setText = step.action == platform::DialogStep::Action::kSetText;
      lastStep_ += setText ? " " : " click ";
      lastStep_ += std::to_string(step.id);
      if (setText) {
        lastStep_ += "='";
        lastStep_ += step.text;
        lastStep_ += "'";
      }
    }
    return script;
  };
  a.messageBox = [this, &figures](const platform::MessageBoxRequest& r) {
    ++figures.messageBoxes;
    const int answer = boxAnswer(r.flags);
    lastStep_ += "; box \"" + r.text + "\" answered " + std::to_string(answer);
    return answer;
  };
  a.saveFile = [this, &figures](const platform::SaveFileRequest&) {
    ++figures.saveDialogs;
    // The save answer is counted but not logged in lastStep_.
    return saveAnswer();
  };
  return a;
}

platform::Point RandomInput::point(platform::ScriptedHost& host, const app::Shell& shell) {
  const platform::Rect client = host.clientRect();
  // Gathered anew on each call, so points within one drag follow what the earlier moves changed.
  const std::vector<app::ScreenRect> rects = storedRectangles(shell);
  // When stored rectangles exist, 70 in 100 points fall inside one of them. For a rectangle with
  // left 10 and width 20, x runs from 10 to 29.
  if (!rects.empty() && chance(70)) {
    const app::ScreenRect& r = rects[static_cast<std::size_t>(below(static_cast<int>(rects.size())))];
    return {r.left + below(r.width()), r.top + below(r.height())};
  }
  // Anywhere, the edges and a little beyond them included, as a captured mouse reports.
  return {below(client.width() + 20) - 10, below(client.height() + 20) - 10};
}

namespace {

// Formats a point as " (x, y)" for the step log.
std::string at(platform::Point p) {
  return " (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

}  // namespace

void RandomInput::drag(platform::ScriptedHost& host, const app::Shell& shell) {
  const platform::Point from = point(host, shell);
  lastStep_ = "drag from" + at(from);
  host.mouseDown(from);
  // Gives 0 to 5 moves with the left button held. The window is checked before each move, since
  // any event may end it.
  for (int i = below(6); i > 0 && host.isCreated(); --i) {
    const platform::Point to = point(host, shell);
    lastStep_ += " over" + at(to);
    host.mouseMove(to, platform::kMouseLeftButton);
  }
  // When the window is gone there is no release, and the log ends at the last move.
  if (!host.isCreated()) return;
  const platform::Point end = point(host, shell);
  lastStep_ += " to" + at(end);
  host.mouseUp(end);
}

void RandomInput::step(platform::ScriptedHost& host, const app::Shell& shell, RandomRunFigures& figures) {
  ++figures.steps;
  // Shares of the draw: 0 to 34 is a press (35%), 35 to 49 a drag (15%), 50 to 56 a lone release
  // (7%), 57 to 66 a move (10%), and the rest a command (33%).
  const int kind = below(100);
  if (kind < 35) {
    ++figures.clicks;
    const platform::Point place = point(host, shell);
    lastStep_ = "press at" + at(place);
    host.mouseDown(place);
    // One press in five gets no release here, so later steps can follow an unreleased press.
    if (host.isCreated() && chance(80)) {
      lastStep_ += " and release";
      host.mouseUp(place);
    }
  } else if (kind < 50) {
    ++figures.drags;
    drag(host, shell);
  } else if (kind < 57) {
    ++figures.releases;
    const platform::Point place = point(host, shell);
    lastStep_ = "release at" + at(place);
    host.mouseUp(place);
  } else if (kind < 67) {
    ++figures.moves;
    const platform::Point place = point(host, shell);
    lastStep_ = "move to" + at(place);
    // No button flags, so this is a plain hover.
    host.mouseMove(place, 0);
  } else {
    ++figures.commands;
    // Exit ends the run early, so it is drawn rarely.
    int id = resources::IDM_EXIT;
    // Exit is kept only when the 2-in-100 chance succeeds while id holds it. A drawn Exit goes
    // round the loop again, so Exit stays rare.
    while (id == resources::IDM_EXIT && !chance(2)) {
      // The range includes both ends; with a first command of 10 and a last of 12, below(3) gives
      // 10, 11 or 12.
      id = resources::kFirstMenuCommand +
           below(resources::kLastMenuCommand - resources::kFirstMenuCommand + 1);
    }
    lastStep_ = "command " + std::to_string(id);
    host.command(id);
  }
}

}  // namespace testing_support
