/*
 * Tests how the shell answers a mouse press. It checks the hit-test order that clickOrder lists
 * for each view, then runs a table of presses in 800 x 600 scenes. For each press it checks the
 * commands sent, the view mode left behind and the required-etalon count. The ClickRun fixture's
 * show paints a scene, and press delivers a press and returns the commands it produced. Further
 * tests cover wrapped 16-bit coordinates, key, move and release messages that change nothing, and
 * Exit destroying the window.
 */
#include "app/shell/mouse_input.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/click_run.h"

namespace {

using app::CM_APPLY_VALUE_LISTS;
using app::CM_EXIT;
using app::CM_NOTHING;
using app::CM_PROCESS_NEXT;
using app::CM_REDRAW_ETALON_CELLS;
using app::CM_REDRAW_SELECTION;
using resources::IDM_SELECT_PULSES;
using testing_support::ClickScene;

// Turns the targets into their names, keeping their order, so a failed comparison prints readable
// element names.
std::vector<std::string> names(std::span<const app::ClickTarget> order) {
  std::vector<std::string> out;
  for (const app::ClickTarget& test : order) out.emplace_back(test.name);
  return out;
}

// Each expected vector is the exact sequence clickOrder lists for that view, so adding, dropping
// or reordering a target fails here.
TEST(ClickOrder, EachViewTestsItsElementsInItsOrder) {
  using V = std::vector<std::string>;
  EXPECT_EQ(names(app::clickOrder(app::VIEW_ETALONS)),
            (V{"etalon cell", "Next", "Exit", "Select All", "series length", "noise level", "lost data"}));
  EXPECT_EQ(names(app::clickOrder(app::VIEW_RESULTS)),
            (V{"pattern tuple", "Restart", "Next", "Exit", "Select All", "series length", "noise level",
               "lost data"}));
  EXPECT_EQ(names(app::clickOrder(app::VIEW_SUBSETS)),
            (V{"subset cell", "subset row", "subset button", "reserved subset", "pattern tuple", "Restart",
               "Next", "Exit", "Select All", "series length", "noise level", "lost data"}));
  EXPECT_EQ(names(app::clickOrder(app::VIEW_SERIES_PARAMS)),
            (V{"Restart", "Next", "Exit", "Select All", "series length", "noise level", "lost data"}));
  // A view number with no table of its own gets an empty span, so no press in it matches anything.
  EXPECT_TRUE(app::clickOrder(7).empty());
}

// A press in a painted scene of 800 x 600: the commands it sends, the view it leaves and the required count.
struct ClickCase {
  // Also gives the test's name once every character that is not a letter or digit is dropped.
  const char* what;
  ClickScene scene;
  platform::Point point;
  // Held in the order the press sends them; the whole vector is compared, so an extra command
  // fails the case.
  std::vector<int> commands;
  std::int32_t viewAfter;
  std::uint16_t requiredAfter;
};

constexpr ClickScene grid{app::VIEW_ETALONS, 4, 1, 20, 0};
constexpr ClickScene results{app::VIEW_RESULTS, 4, 1, 20, 0};
constexpr ClickScene panel{app::VIEW_SUBSETS, 4, 1, 20, 0};

// Copies the scene and changes only its required count; for example with(grid, 0) gives the "Next
// without required etalons" case.
ClickScene with(ClickScene scene, std::uint16_t required) {
  scene.required = required;
  return scene;
}
// The third field is 40 only for task 40 and 36 for any other task; the last argument becomes the
// scene's selected value.
ClickScene tuples(std::int32_t view, std::uint16_t task, std::int32_t selected) {
  return ClickScene{view, task, task == 40 ? std::uint16_t{40} : std::uint16_t{36}, 20, selected};
}
// Sets the series type and the earlier one; earlier defaults to 0, which the "old lost-data" cases
// replace with 2 or 8.
ClickScene series(ClickScene scene, std::uint16_t type, std::uint16_t earlier = 0) {
  scene.series = type;
  scene.earlierSeries = earlier;
  return scene;
}

// Buttons at 800 x 600 with Select All: Exit (646, 558, 789, 589), Next (646, 516, 789, 547), Select All
// (646, 474, 789, 505), Restart (646, 432, 789, 463); without Select All Restart takes (646, 474, 789, 505).
// Cells 1 (20, 20, 132, 151) and 20 (512, 446, 624, 577); items of the lists from (654, 28), (654, 112) and
// (654, 196), 128 x 18 each.
const std::vector<ClickCase> clickCases{
    {"cell 1, top-left corner", grid, {20, 20}, {CM_REDRAW_ETALON_CELLS}, 5, 19},
    {"cell 1, bottom-right corner", grid, {132, 151}, {CM_REDRAW_ETALON_CELLS}, 5, 19},
    {"right of cell 1", grid, {133, 151}, {CM_NOTHING}, 5, 20},
    {"below cell 1", grid, {132, 152}, {CM_NOTHING}, 5, 20},
    {"cell 20, bottom-right corner", grid, {624, 577}, {CM_REDRAW_ETALON_CELLS}, 5, 19},
    {"Next, top-left", grid, {646, 516}, {CM_PROCESS_NEXT}, 6, 20},
    {"Next, bottom-right", grid, {789, 547}, {CM_PROCESS_NEXT}, 6, 20},
    {"right of Next", grid, {790, 547}, {CM_NOTHING}, 5, 20},
    {"below Next", grid, {789, 548}, {CM_NOTHING}, 5, 20},
    {"Next without required etalons", with(grid, 0), {646, 516}, {CM_NOTHING}, 5, 0},
    {"Next of a tuple series without tuple", tuples(5, 36, 0), {646, 516}, {IDM_SELECT_PULSES}, 9, 20},
    // Exit destroys the window, which releases the required list.
    {"Exit, bottom-right", grid, {789, 589}, {CM_EXIT}, 5, 0},
    {"Unselect All at 11 required", with(grid, 11), {646, 474}, {CM_REDRAW_SELECTION}, 5, 0},
    {"Select All at 10 required", with(grid, 10), {789, 505}, {CM_REDRAW_SELECTION}, 5, 20},
    {"the Select All slot under detection", ClickScene{5, 1, 1, 1, 0}, {646, 474}, {CM_NOTHING}, 5, 1},
    {"series-length item", grid, {654, 28}, {CM_PROCESS_NEXT}, 6, 20},
    {"series-length item, none required", with(grid, 0), {654, 28}, {CM_APPLY_VALUE_LISTS}, 5, 0},
    {"right of the series-length items", grid, {782, 28}, {CM_NOTHING}, 5, 20},
    {"noise item 3, bottom-right", grid, {781, 165}, {CM_PROCESS_NEXT}, 6, 20},
    {"lost-data item, type 2", series(grid, 2), {654, 196}, {CM_PROCESS_NEXT}, 6, 20},
    {"lost-data item, type 8", series(grid, 8), {654, 196}, {CM_PROCESS_NEXT}, 6, 20},
    {"old lost-data item, type 1", series(grid, 1, 2), {654, 196}, {CM_NOTHING}, 5, 20},
    {"old lost-data item, type 4", series(grid, 4, 8), {654, 196}, {CM_NOTHING}, 5, 20},
    {"Restart in the results", results, {646, 432}, {CM_REDRAW_SELECTION}, 5, 20},
    {"Restart of a tuple series", tuples(6, 40, 1), {646, 474}, {IDM_SELECT_PULSES}, 9, 20},
    {"Restart in the subset panel", panel, {646, 432}, {CM_REDRAW_SELECTION}, 5, 20},
    {"Restart in the series parameters",
     ClickScene{10, 4, 1, 20, 0},
     {789, 463},
     {CM_REDRAW_SELECTION},
     5,
     20},
    {"Next in the results", results, {646, 516}, {CM_PROCESS_NEXT}, 6, 20},
    {"Next in the results without tuple", tuples(6, 36, 0), {646, 516}, {IDM_SELECT_PULSES}, 9, 20},
    {"Next in the series parameters without tuple",
     tuples(10, 40, 0),
     {646, 516},
     {IDM_SELECT_PULSES},
     9,
     20},
    {"Select All in the results", with(results, 10), {646, 474}, {CM_REDRAW_SELECTION}, 5, 20},
    {"Unselect All in the subset panel", panel, {646, 474}, {CM_REDRAW_SELECTION}, 5, 0},
    {"a cell's place in the results", results, {20, 20}, {CM_NOTHING}, 6, 20},
    {"outside every element", panel, {5, 5}, {CM_NOTHING}, 9, 20},
    {"left of the client area", grid, {-1, 20}, {CM_NOTHING}, 5, 20},
    // Cancel (427 .. 523) comes before Clear All (337 .. 433) in the panel's caption order.
    // Cancel empties the tuple: tuple recognition shows the subset panel, then records the run without a
    // search and shows the results.
    {"where Cancel and Clear All overlap",
     tuples(9, 40, 1),
     {430, 260},
     {CM_PROCESS_NEXT, IDM_SELECT_PULSES},
     6,
     20},
};

// Lets googletest print a failing case by its description instead of as raw bytes.
void PrintTo(const ClickCase& c, std::ostream* os) {
  *os << c.what;
}

// Joins ClickRun's scene and press helpers to googletest's parameter access.
class MousePress : public testing_support::ClickRun, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(MousePress, SendsItsCommandAndLeavesItsView) {
  const ClickCase& c = GetParam();
  show(c.scene);
  // press returns every command that this press sent.
  EXPECT_EQ(press(c.point.x, c.point.y), c.commands);
  EXPECT_EQ(shell().settings.view.viewMode, c.viewAfter);
  EXPECT_EQ(shell().document.required.requiredCount, c.requiredAfter);
}

// One test per row of the table, named by the generator below.
INSTANTIATE_TEST_SUITE_P(Table, MousePress, ::testing::ValuesIn(clickCases),
                         [](const ::testing::TestParamInfo<ClickCase>& info) {
                           std::string name;
                           // Keeps letters and digits only, so "cell 1, top-left corner" becomes
                           // "cell1topleftcorner". The cast to unsigned char keeps isalnum defined
                           // for characters above 127.
                           for (const char* p = info.param.what; *p != 0; ++p) {
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           }
                           return name;
                         });

class Mouse : public testing_support::ClickRun {};

TEST_F(Mouse, CoordinatesAreSigned16BitValues) {
  show(grid);
  // 0x10000 + 20 wraps to 20 when cut to 16 bits, so the press lands on cell 1 and makes etalon 1
  // current.
  EXPECT_EQ(press(0x10000 + 20, 0x10000 + 20), only(CM_REDRAW_ETALON_CELLS));
  EXPECT_EQ(shell().settings.series.etalonNumber, 1);
  // 0xFFFF read as a signed 16-bit value is -1, left of the client area, so nothing is sent.
  EXPECT_EQ(press(0xFFFF, 20), only(CM_NOTHING));  // -1
}

TEST_F(Mouse, KeysAndMovesOutsideTheSeriesParametersDoNothing) {
  show(grid);
  const app::Settings before = shell().settings;
  // Only the messages recorded from here on belong to this test.
  const std::size_t first = host->messages().size();
  host->keyDown('N');
  host->mouseMove(platform::Point{646, 516});
  host->mouseUp(platform::Point{646, 516});
  EXPECT_TRUE(commandsSince(first).empty());
  // Exactly the three delivered messages are recorded, so none of them makes the window send
  // anything further.
  EXPECT_EQ(host->messages().size(), first + 3);
  EXPECT_EQ(shell().settings.view.viewMode, before.view.viewMode);
  EXPECT_EQ(shell().document.required.requiredCount, 20);
  // No mouse capture is left behind by the press and release.
  EXPECT_FALSE(host->hasCapture());
}

TEST_F(Mouse, ExitClosesTheWindow) {
  show(grid);
  // (700, 570) lies inside the Exit button (646, 558, 789, 589).
  press(700, 570);
  EXPECT_TRUE(host->isDestroyed());
}

}  // namespace
