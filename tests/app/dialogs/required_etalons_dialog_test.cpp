/*
 * Tests that drive the required-etalons procedure on the scripted host. They check the count,
 * range text and comma-separated list it shows at init, and how OK reads the count and list into
 * required and into the fixture's list buffer. They also cover how an entry outside 1 to 20 or
 * beyond 16 bits is stored, the refusal of a list with too few numbers or a zero entry, what
 * Cancel does, and a null list pointer. The buffer is a member vector that required.requiredList
 * points into, so a test that resizes it has to point requiredList at it again.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "app/dialogs/dialogs.h"
#include "tests/app/dialogs/dialog_fixture.h"

namespace {

using namespace resources;
using platform::DialogScript;

class RequiredEtalonsDialog : public testing_support::DialogTest {
 protected:
  // The list holds 1 to 20, with count and capacity both 20, so every starting list is full and
  // each entry equals its position.
  RequiredEtalonsDialog() : list(20) {
    std::iota(list.begin(), list.end(), std::uint16_t{1});
    required.requiredList = list.data();
    required.requiredCount = 20;
    required.requiredCapacity = 20;
  }
  DialogScript script() const { return DialogScript(IDD_REQUIRED_ETALONS); }
  platform::DialogProcedure procedure() { return app::requiredEtalonsDlgProc(&host, settings, required); }
  // This returns a copy of the first n entries of the buffer, the part that a count of n lets the
  // dialog write.
  std::vector<std::uint16_t> firstEntries(std::size_t n) const { return {list.begin(), list.begin() + n}; }

  std::vector<std::uint16_t> list;
  app::RequiredEtalons required;
};

TEST_F(RequiredEtalonsDialog, ShowsTheCountTheRangeAndTheList) {
  const platform::DialogRecord& shown = run(script().cancel(), procedure());
  EXPECT_EQ(shown.title, "List of Required Etalons");
  EXPECT_EQ(shown.textsAtInit.at(IDC_REQUIRED_NUMBER), "20");
  EXPECT_EQ(shown.textsAtInit.at(IDC_REQUIRED_RANGE_TEXT), "List of Required Etalons (from 1 to 20)");
  EXPECT_EQ(shown.textsAtInit.at(IDC_REQUIRED_LIST), "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20");
}

TEST_F(RequiredEtalonsDialog, AnEntryAboveTheLastEtalonBecomesItsPosition) {
  run(script().setText(IDC_REQUIRED_NUMBER, "5").setText(IDC_REQUIRED_LIST, "3,40,7,1,9").ok(), procedure());
  EXPECT_EQ(required.requiredCount, 5);
  // 40 is above the last etalon, 20, and is the second entry, so it is stored as 2.
  EXPECT_EQ(firstEntries(5), (std::vector<std::uint16_t>{3, 2, 7, 1, 9}));
  // Entry 5 of the buffer still holds its starting 6.
  EXPECT_EQ(list[5], 6);  // beyond the count nothing changes
  EXPECT_EQ(settings.view.dialogAccepted, 1);
}

// A list that lacks numbers the count asks for, or has an entry that reads as 0 (65536 keeps its low 16
// bits), is refused: the box names the list, how many numbers the count asks for and the etalons' range, and
// the dialog stays open with what was typed and the focus on the list.
TEST_F(RequiredEtalonsDialog, RefusesAListThatLacksNumbersOrHasAnEntryOfZero) {
  struct Case {
    const char* count;
    const char* list;
    const char* asked;  // what the message says the count asks for
  };
  // The cases cover a list shorter than the count, an entry of 0, an empty entry between commas,
  // text that reads no number, and 65536, whose low 16 bits are 0.
  const std::vector<Case> cases{
      {"5", "3,4", "нужно 5 чисел"},
      {"3", "1,0", "нужно 3 числа"},
      {"1", "0", "нужно 1 число"},
      {"2", "", "нужно 2 числа"},
      {"5", "0,5,-2,65536", "нужно 5 чисел"},
      {"3", "7,65536,8", "нужно 3 числа"},
      {"3", "1,,3", "нужно 3 числа"},
      {"11", "1,2,3,4,5,6,7,8,9,10", "нужно 11 чисел"},
      {"4", "abc", "нужно 4 числа"},
      // A count outside 1..capacity keeps the old count, 3, which the list must then fill.
      {"21", "4,5", "нужно 3 числа"},
      {"0", "4", "нужно 3 числа"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " / " << c.list);
    // Each case starts from count 3 and the starting list, so the checks after the refusal can
    // show that nothing was written.
    required.requiredCount = 3;
    const std::vector<std::uint16_t> before = list;
    host.clearMessageBoxes();
    host.expectMessageBox();
    // Steps 0 and 1 are the two setText calls. The Enter at step 2 is refused, and the Escape
    // closes the dialog without storing anything.
    const platform::DialogRecord& shown = run(script()
                                                  .setText(IDC_REQUIRED_NUMBER, c.count)
                                                  .setText(IDC_REQUIRED_LIST, c.list)
                                                  .key(platform::DialogKey::kEnter)
                                                  .key(platform::DialogKey::kEscape),
                                              procedure());
    EXPECT_EQ(refusalShown("List of Required Etalons"),
              std::string("Недопустимое значение поля!\nList of Required Etalons: ") + c.asked +
                  ", допустимо от 1 до 20");
    // After the box closes, the list has the focus with all of its typed text selected, even when
    // that text is empty.
    EXPECT_EQ(shown.focusAfterSteps.at(2), (platform::DialogFocus{IDC_REQUIRED_LIST, c.list}));
    EXPECT_EQ(shown.textsAtEnd.at(IDC_REQUIRED_NUMBER), c.count);
    EXPECT_EQ(shown.textsAtEnd.at(IDC_REQUIRED_LIST), c.list);
    EXPECT_EQ(required.requiredCount, 3);
    EXPECT_EQ(list, before);
    EXPECT_EQ(settings.view.dialogAccepted, 0);
  }
}

// The word after the count agrees with it as Russian asks: 1, 21 "число"; 2, 22 "числа"; 5, 11 and 12 to 14,
// whose last digit alone would ask otherwise, "чисел".
TEST_F(RequiredEtalonsDialog, TheRefusalNamesTheCountWithItsPluralForm) {
  // Raising the capacity to 30 lets counts 21 and 22 through. The message's range stays 1 to 20,
  // so that range does not follow the capacity.
  list.resize(30);
  required.requiredList = list.data();
  required.requiredCapacity = 30;
  struct Case {
    const char* count;
    const char* asked;
  };
  const std::vector<Case> cases{
      {"1", "нужно 1 число"},   {"2", "нужно 2 числа"},   {"5", "нужно 5 чисел"},
      {"11", "нужно 11 чисел"}, {"12", "нужно 12 чисел"}, {"13", "нужно 13 чисел"},
      {"14", "нужно 14 чисел"}, {"21", "нужно 21 число"}, {"22", "нужно 22 числа"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    host.clearMessageBoxes();
    host.expectMessageBox();
    // An empty list is short for every count, so each case draws exactly one refusal.
    run(script().setText(IDC_REQUIRED_NUMBER, c.count).setText(IDC_REQUIRED_LIST, "").ok().cancel(),
        procedure());
    EXPECT_EQ(refusalShown("List of Required Etalons"),
              std::string("Недопустимое значение поля!\nList of Required Etalons: ") + c.asked +
                  ", допустимо от 1 до 20");
  }
}

TEST_F(RequiredEtalonsDialog, AListThatFillsTheCountIsTakenAfterARefusal) {
  host.expectMessageBox();
  // After the refusal the list is focused with its text selected, so type() replaces "9,8" with
  // "9,8,7" and the second ok() is accepted.
  run(script().setText(IDC_REQUIRED_NUMBER, "3").setText(IDC_REQUIRED_LIST, "9,8").ok().type("9,8,7").ok(),
      procedure());
  EXPECT_EQ(required.requiredCount, 3);
  // With count 3 only three entries are written, and the fourth keeps its starting 4.
  EXPECT_EQ(firstEntries(4), (std::vector<std::uint16_t>{9, 8, 7, 4}));
  EXPECT_EQ(settings.view.dialogAccepted, 1);
}

TEST_F(RequiredEtalonsDialog, EntriesBelowZeroOrAbove20BecomeTheirPosition) {
  // -2 keeps 65534; 65557 keeps 21.
  run(script().setText(IDC_REQUIRED_NUMBER, "5").setText(IDC_REQUIRED_LIST, "21,-2,65557,9,20").ok(),
      procedure());
  EXPECT_EQ(firstEntries(5), (std::vector<std::uint16_t>{1, 2, 3, 9, 20}));
  EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(RequiredEtalonsDialog, AnEntryBeyond16BitsKeepsItsLow16Bits) {
  // 65541 keeps 5 and 65538 keeps 2. -65534 keeps 2 in its low 16 bits.
  run(script().setText(IDC_REQUIRED_NUMBER, "4").setText(IDC_REQUIRED_LIST, "65541,65538,-65534,65557").ok(),
      procedure());
  // 65557 keeps 21, above the last etalon: its position.
  EXPECT_EQ(firstEntries(4), (std::vector<std::uint16_t>{5, 2, 2, 4}));
}

TEST_F(RequiredEtalonsDialog, BlanksAfterCommasRepeatANumber) {
  // The expected 1, 2, 2 shows that the entry after "2," with its blank repeats 2 rather than
  // reading 3.
  run(script().setText(IDC_REQUIRED_NUMBER, "3").setText(IDC_REQUIRED_LIST, "1, 2, 3,").ok(), procedure());
  EXPECT_EQ(firstEntries(3), (std::vector<std::uint16_t>{1, 2, 2}));
}

TEST_F(RequiredEtalonsDialog, ACountOutsideTheCapacityKeepsTheOldCountWithoutAMessage) {
  // Each of these counts is out of range, is not a number, goes beyond 16 bits or is negative. In
  // every case count 3 is kept, and only 4, 5 and 6 of the list are stored.
  for (const char* count : {"0", "21", "abc", "65537", "-3"}) {
    SCOPED_TRACE(count);
    required.requiredCount = 3;
    settings.view.dialogAccepted = 0;
    run(script().setText(IDC_REQUIRED_NUMBER, count).setText(IDC_REQUIRED_LIST, "4,5,6,7").ok(), procedure());
    EXPECT_EQ(required.requiredCount, 3);
    EXPECT_EQ(firstEntries(4), (std::vector<std::uint16_t>{4, 5, 6, 4}));
    EXPECT_EQ(settings.view.dialogAccepted, 1);
    list[3] = 4;
  }
  EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(RequiredEtalonsDialog, AListLongerThanTheReadLimitIsReadWhole) {
  std::string text;
  // Entries 20 to 10 become "000" plus two digits and 9 to 1 become "0000" plus one digit, so each
  // is 5 characters. That makes 20 × 5 = 100, plus 20 commas; the final one is popped, leaving
  // 119.
  for (int i = 20; i >= 1; --i) text += (i < 10 ? "0000" : "000") + std::to_string(i) + ",";
  text.pop_back();
  ASSERT_EQ(text.size(), 119u);
  run(script().setText(IDC_REQUIRED_LIST, text).ok(), procedure());
  std::vector<std::uint16_t> reversed(20);
  std::iota(reversed.rbegin(), reversed.rend(), std::uint16_t{1});
  // The count stays at 20, so all twenty entries are read and the list ends as 20 down to 1.
  EXPECT_EQ(list, reversed);
}

TEST_F(RequiredEtalonsDialog, CancelChangesNothing) {
  const std::vector<std::uint16_t> before = list;
  // dialogAccepted is seeded with 1 so that the 0 Cancel writes can be seen.
  settings.view.dialogAccepted = 1;
  run(script().setText(IDC_REQUIRED_NUMBER, "2").setText(IDC_REQUIRED_LIST, "5,6").cancel(), procedure());
  EXPECT_EQ(list, before);
  EXPECT_EQ(required.requiredCount, 20);
  EXPECT_EQ(settings.view.dialogAccepted, 0);
}

TEST_F(RequiredEtalonsDialog, AListThatCouldNotBeMadeIsNeitherReadNorWritten) {
  // With no buffer, the list shows empty at init, and OK leaves the count at 20 instead of taking
  // the typed 2.
  required.requiredList = nullptr;
  const platform::DialogRecord& shown =
      run(script().setText(IDC_REQUIRED_NUMBER, "2").setText(IDC_REQUIRED_LIST, "5,6").ok(), procedure());
  EXPECT_EQ(shown.textsAtInit.at(IDC_REQUIRED_LIST), "");
  EXPECT_EQ(required.requiredCount, 20);
}

}  // namespace
