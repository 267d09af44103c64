/*
 * Checks the dialog templates served by resources::dialogTemplate and the keyboard rules that
 * platform helpers derive from them: radio grouping, tab order, which button Enter presses, and
 * initial focus. The local helpers flatten each control into one string holding its id, kind,
 * quoted text, rectangle and style letters. That way a whole template compares as a vector of
 * strings, and a failure shows the differing control. The tests look templates up by named id, by
 * the list from dialogTemplateIds, and by an id with no template, which yields an empty template.
 */
#include "resources/dialog_templates.h"

#include "tests/support/dialog_tab_orders.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using platform::ControlKind;
using platform::DialogTemplate;

// The switch has no default, so "?" covers any value outside the listed enumerators; adding a
// ControlKind needs a case here or the expected strings will show "?".
std::string kindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::kDefaultButton:
      return "default";
    case ControlKind::kButton:
      return "button";
    case ControlKind::kGroupBox:
      return "groupbox";
    case ControlKind::kLabel:
      return "label";
    case ControlKind::kEdit:
      return "edit";
    case ControlKind::kRadioButton:
      return "radio";
    case ControlKind::kCheckBox:
      return "check";
  }
  return "?";
}

// Letters follow the table order, not the bit values. For example, group, tab stop, border and
// auto-scroll give "gtbh". Bits missing from the table are dropped silently, so they never show in
// the expected strings.
std::string styleNames(unsigned style) {
  std::string names;
  const std::vector<std::pair<unsigned, const char*>> flags{
      {platform::kStyleGroup, "g"},      {platform::kStyleTabStop, "t"}, {platform::kStyleDisabled, "d"},
      {platform::kStyleAlignRight, "r"}, {platform::kStyleBorder, "b"},  {platform::kStyleAutoHScroll, "h"},
  };
  for (const auto& [flag, name] : flags)
    if ((style & flag) != 0) names += name;
  return names;
}

// One line per control: "id kind "text" x,y,w,h styles".
std::vector<std::string> describe(const DialogTemplate& dialog) {
  std::vector<std::string> lines;
  for (const platform::DialogControl& c : dialog.controls) {
    // Quoting the text keeps leading and trailing blanks visible, as in " Series structure ". A
    // control with no listed style bits ends in a trailing space.
    lines.push_back(std::to_string(c.id) + " " + kindName(c.kind) + " \"" + c.text + "\" " +
                    std::to_string(c.place.x) + "," + std::to_string(c.place.y) + "," +
                    std::to_string(c.place.width) + "," + std::to_string(c.place.height) + " " +
                    styleNames(c.style));
  }
  return lines;
}

TEST(DialogTemplates, TheSeriesStructureTemplateHoldsItsControlsInOrder) {
  const DialogTemplate& dialog = resources::dialogTemplate(resources::IDD_CREATE_SERIES_STRUCTURE);
  EXPECT_EQ(dialog.id, 106);
  EXPECT_EQ(dialog.title, "Create Series");
  // The extra parentheses stop the braced initializer's commas from splitting the macro arguments.
  EXPECT_EQ(dialog.place, (platform::DialogUnitsRect{0, 0, 192, 138}));
  EXPECT_TRUE(dialog.centred);
  const std::vector<std::string> expected{
      "1 default \"OK\" 41,113,50,14 t",
      "2 button \"Cancel\" 105,113,50,14 t",
      "-1 groupbox \" Series structure \" 7,5,178,72 ",
      "1008 label \"Number of Pulses in Series (from XX to XX)          \" 15,16,141,8 g",
      "1007 edit \"\" 105,27,34,12 gtbh",
      "1009 label \"Sequence of Etalons in Series (values from XX to XX)\" 15,45,157,8 g",
      "1010 edit \"\" 60,58,109,12 tbh",
      "-1 label \"Noise Level\" 16,91,37,8 g",
      "1011 edit \"\" 60,90,34,12 tbh",
  };
  EXPECT_EQ(describe(dialog), expected);
}

TEST(DialogTemplates, TheSubsetTemplateHasTwoRadioGroupsAndADisabledPosition) {
  const DialogTemplate& dialog = resources::dialogTemplate(resources::IDD_SUBSET_SETTINGS);
  EXPECT_EQ(dialog.title, "Subset settings");
  EXPECT_EQ(dialog.place, (platform::DialogUnitsRect{0, 0, 223, 113}));
  const std::vector<std::string> expected{
      "1 default \"OK\" 111,92,50,14 t",
      "2 button \"Cancel\" 166,92,50,14 t",
      "-1 groupbox \" Subset employment \" 7,7,100,77 gt",
      "1015 radio \"Single random \" 14,20,61,10 ",
      "1016 radio \"Single fixed\" 14,32,51,10 ",
      "1017 radio \"Multiple random\" 14,44,64,10 ",
      "1018 radio \"Complete \" 14,57,47,10 ",
      "1019 radio \"Shifted complete\" 14,69,66,10 ",
      "-1 label \"Subset init position\" 14,90,57,8 gd",
      "1020 edit \"\" 73,89,29,12 tdbh",
      "-1 groupbox \" Subset proceeding \" 112,7,104,42 gt",
      "1021 radio \"Complete \" 119,21,47,10 ",
      "1022 radio \"Probably shifted complete\" 119,32,94,10 ",
  };
  EXPECT_EQ(describe(dialog), expected);
  const std::vector<std::size_t> groups = platform::radioGroupStarts(dialog);
  // radioGroupStarts gives, for each control index, the index where its group starts. All five
  // radios at 3 to 7 map to the "Subset employment" group box at 2. The two radios at 11 and 12
  // map to the second group box at 10.
  EXPECT_EQ(std::set<std::size_t>(groups.begin() + 3, groups.begin() + 8), std::set<std::size_t>{2});
  EXPECT_EQ(groups[11], 10u);
  EXPECT_EQ(groups[12], 10u);
}

TEST(DialogTemplates, TheStatisticsTemplatesGroupTheirRadioButtonsByCase) {
  const DialogTemplate& dialog = resources::dialogTemplate(resources::IDD_STAT_SIM_RECOGNITION);
  EXPECT_EQ(dialog.title, "Show Statistical Simulation");
  const std::vector<std::string> expected{
      "1 default \"OK\" 129,69,50,14 t",
      "2 button \"Cancel\" 129,90,50,14 t",
      "-1 groupbox \" Handling case \" 7,0,77,63 g",
      "1028 radio \"restoring error\" 13,13,58,10 ",
      "1029 radio \"detection error\" 13,25,59,10 ",
      "1034 radio \"recognition error\" 13,37,65,10 ",
      "-1 groupbox \" View case \" 7,66,77,39 g",
      "1030 radio \"componentwise\" 13,77,63,10 ",
      "1031 radio \"summary view\" 13,90,59,10 ",
      "-1 groupbox \" Upper bound case \" 90,0,89,45 g",
      "1032 check \"fixed upper bound\" 95,14,70,10 t",
      "-1 label \"upper bound\" 105,28,39,8 g",
      "1033 edit \"\" 146,27,27,12 tbh",
      "1042 check \"bounds incl.\" 24,49,52,10 t",
  };
  EXPECT_EQ(describe(dialog), expected);
  const std::vector<std::size_t> groups = platform::radioGroupStarts(dialog);
  // The three handling radios (indices 3 to 5) start at the group box at 2, and the two view
  // radios (7, 8) start at the group box at 6. So each group box with the group bit opens a new
  // radio group.
  EXPECT_EQ((std::vector<std::size_t>{groups[3], groups[4], groups[5], groups[7], groups[8]}),
            (std::vector<std::size_t>{2, 2, 2, 6, 6}));
}

// Expected id, title, rectangle and control count of one template, used as a table row.
struct TemplateShape {
  int id;
  const char* title;
  platform::DialogUnitsRect place;
  std::size_t controls;
};

TEST(DialogTemplates, EveryTemplateHasItsTitleSizeAndControls) {
  // Rows are in ascending id order, and that order must match dialogTemplateIds exactly, so a new
  // template needs a row here. Titles with a leading blank are kept as they stand.
  const std::vector<TemplateShape> shapes{
      {105, "Create Series", {0, 0, 209, 168}, 16},
      {106, "Create Series", {0, 0, 192, 138}, 9},
      {107, "List of Required Etalons", {0, 0, 137, 95}, 6},
      {110, " Location Parameters", {60, 50, 240, 109}, 18},
      {111, "Subset settings", {0, 0, 223, 113}, 13},
      {112, "Drawing settings", {0, 0, 175, 122}, 10},
      {113, " Show Statistical Simulation parameters", {0, 0, 190, 91}, 12},
      {114, "Show Statistical Simulation", {0, 0, 186, 113}, 14},
  };
  std::vector<int> ids;
  for (const TemplateShape& shape : shapes) {
    SCOPED_TRACE(shape.id);
    ids.push_back(shape.id);
    const DialogTemplate& dialog = resources::dialogTemplate(shape.id);
    EXPECT_EQ(dialog.id, shape.id);
    EXPECT_EQ(dialog.title, shape.title);
    EXPECT_EQ(dialog.place, shape.place);
    EXPECT_TRUE(dialog.centred);
    // ASSERT returns from the whole test on a wrong count, which also keeps the indexing at [0]
    // and [1] below from running past a short control list.
    ASSERT_EQ(dialog.controls.size(), shape.controls);
    // OK is the default button and comes first, Cancel second.
    EXPECT_EQ(describe(dialog)[0].substr(0, 14), "1 default \"OK\"");
    EXPECT_EQ(describe(dialog)[1].substr(0, 17), "2 button \"Cancel\"");
    std::set<int> seen;
    for (const platform::DialogControl& control : dialog.controls) {
      // The no-id value (-1 in the descriptions) is shared by static labels and group boxes, so
      // only the other ids must be unique within a template.
      if (control.id != platform::kNoControlId) {
        EXPECT_TRUE(seen.insert(control.id).second) << control.id;
      }
      if (control.kind == ControlKind::kEdit) {
        // Masking before comparing requires both border and auto-scroll on every edit, while other
        // bits such as tab stop or disabled may vary.
        EXPECT_EQ(control.style & (platform::kStyleBorder | platform::kStyleAutoHScroll),
                  platform::kStyleBorder | platform::kStyleAutoHScroll);
      }
      if (control.kind == ControlKind::kLabel) {
        EXPECT_NE(control.style & platform::kStyleGroup, 0u);
      }
    }
  }
  // The id list must equal the table's ids in both content and order.
  EXPECT_EQ(std::vector<int>(resources::dialogTemplateIds().begin(), resources::dialogTemplateIds().end()),
            ids);
}

// Spot checks by position in the control list. For example, 1018 sits before 1019 in the location
// list although it lies lower on screen (y 36 against 20), so list order is not screen order.
TEST(DialogTemplates, TheSeriesParametersAndLocationTemplatesPlaceTheirEdits) {
  const DialogTemplate& series = resources::dialogTemplate(resources::IDD_CREATE_SERIES_PARAMS);
  EXPECT_EQ(describe(series)[2], "-1 groupbox \"Parameters for creating series\" 13,7,128,101 gt");
  EXPECT_EQ(describe(series)[4], "1000 edit \"\" 100,18,25,12 gtbh");
  EXPECT_EQ(describe(series)[12], "1005 edit \"\" 100,89,25,12 tbh");
  EXPECT_EQ(describe(series)[15], "1006 edit \"\" 99,136,26,13 tbh");
  const DialogTemplate& location = resources::dialogTemplate(resources::IDD_LOCATION_PARAMETERS);
  // "gr" means the label carries the group bit and is right-aligned.
  EXPECT_EQ(describe(location)[11], "-1 label \"Number of Steps in Simulation\" 118,37,90,8 gr");
  EXPECT_EQ(describe(location)[13], "1018 edit \"\" 210,36,18,12 tbh");
  EXPECT_EQ(describe(location)[14], "1019 edit \"\" 210,20,18,12 tbh");
  const DialogTemplate& drawing = resources::dialogTemplate(resources::IDD_DRAWING_SETTINGS);
  EXPECT_EQ(describe(drawing)[8], "1043 check \"special graph size\" 13,102,71,10 t");
  const DialogTemplate& required = resources::dialogTemplate(resources::IDD_REQUIRED_ETALONS);
  EXPECT_EQ(describe(required)[3], "1012 label \"List of Required Etalons (from 1 to     )\" 13,32,110,8 g");
}

TEST(DialogTemplates, TabWalksTheFieldsInReadingOrderByGroupBoxThenTheButtons) {
  // statedTabOrders gives, per template id, the expected control ids in Tab sequence. tabOrder
  // returns control indices, which are mapped to ids so that the two can be compared.
  for (const auto& [id, expected] : testing_support::statedTabOrders()) {
    const DialogTemplate& dialog = resources::dialogTemplate(id);
    std::vector<int> ids;
    for (std::size_t i : platform::tabOrder(dialog)) ids.push_back(dialog.controls[i].id);
    EXPECT_EQ(ids, expected) << id;
  }
}

TEST(DialogTemplates, AnUnknownIdGivesAnEmptyTemplate) {
  // 108 has no template, and the result is a template with id 0 and no controls rather than a
  // failure.
  const DialogTemplate& none = resources::dialogTemplate(108);
  EXPECT_EQ(none.id, 0);
  EXPECT_TRUE(none.controls.empty());
}

}  // namespace

namespace {

// Returns the first index whose id matches, or controls.size() when none does; callers here pass
// that result on unchecked.
std::size_t indexOfId(const DialogTemplate& dialog, int id) {
  for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
    if (dialog.controls[i].id == id) return i;
  }
  return dialog.controls.size();
}

TEST(DialogTemplates, EnterPressesTheFocusedPushButtonElseTheDefaultOne) {
  for (int id : resources::dialogTemplateIds()) {
    SCOPED_TRACE(id);
    const DialogTemplate& dialog = resources::dialogTemplate(id);
    const std::size_t ok = indexOfId(dialog, platform::kIdOk);
    const std::size_t cancel = indexOfId(dialog, platform::kIdCancel);
    // A focused Cancel keeps Enter on Cancel, and no focus at all sends it to OK.
    EXPECT_EQ(platform::enterButton(dialog, cancel), cancel);
    EXPECT_EQ(platform::enterButton(dialog, ok), ok);
    EXPECT_EQ(platform::enterButton(dialog, std::nullopt), ok);
    // Every other focus, including labels, edits, radios and OK itself, makes Enter press the
    // default OK button.
    for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
      if (i != cancel) {
        EXPECT_EQ(platform::enterButton(dialog, i), ok) << dialog.controls[i].id;
      }
    }
  }
  // A dialog with no default button has nothing for Enter to press but a focused button.
  DialogTemplate plain;
  // Index 0 is a plain button with id 7 and index 1 an edit with id 8; there is no default button.
  plain.controls = {{ControlKind::kButton, 7, "Go", {}, platform::kStyleTabStop},
                    {ControlKind::kEdit, 8, "", {}, platform::kStyleTabStop}};
  // With focus on the edit there is no button to press, while focus on the plain button gives its
  // own index.
  EXPECT_EQ(platform::enterButton(plain, 1), std::nullopt);
  EXPECT_EQ(platform::enterButton(plain, 0), 0u);
}

TEST(DialogTemplates, ADialogOpensOnItsFirstEnabledEditElseItsFirstEnabledControl) {
  const DialogTemplate& subset = resources::dialogTemplate(resources::IDD_SUBSET_SETTINGS);
  std::vector<bool> enabled(subset.controls.size(), true);
  // The init position edit is disabled in the template's style ("d" in its line), yet it wins
  // here. So only the passed enabled flags count, not the template's disabled bit.
  EXPECT_EQ(platform::initialFocus(subset, enabled), indexOfId(subset, resources::IDC_SUBSET_INIT_POSITION));
  enabled[indexOfId(subset, resources::IDC_SUBSET_INIT_POSITION)] = false;
  // With the only edit turned off, the expected fallback is the first radio (index 3), not OK at
  // index 0. So the fallback is not just the lowest enabled index.
  EXPECT_EQ(platform::initialFocus(subset, enabled), indexOfId(subset, resources::IDC_SINGLE_RANDOM));
  enabled.assign(subset.controls.size(), false);
  // With every control disabled there is nothing to focus.
  EXPECT_EQ(platform::initialFocus(subset, enabled), std::nullopt);
}

}  // namespace
