/*
 * Checks the menu and button-picture resources. The main menu is flattened by describe into one
 * string per popup and compared whole, leading spaces and spelling included. The ids of the task
 * and series-type check groups are compared in order with the two submenus of the Settings popup.
 * Each listed button picture is checked for its size, its caption, its frame corners, its ground
 * and the ink inside the frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/button_pictures.h"
#include "resources/main_menu.h"

namespace {

using platform::MenuItem;

// "text=id" for items, "-" for separators, "text{...}" for popups.
std::string describe(const std::vector<MenuItem>& entries) {
  // Entries are joined with "|" and popups recurse, so a popup "A" holding command x with id 1 and
  // then a separator gives "A{x=1|-}". A checked command gets a trailing "*", and none of the
  // expected strings below has one.
  std::string out;
  for (const MenuItem& e : entries) {
    if (!out.empty()) out += "|";
    switch (e.kind) {
      case MenuItem::Kind::kSeparator:
        out += "-";
        break;
      case MenuItem::Kind::kCommand:
        out += e.text + "=" + std::to_string(e.id) + (e.checked ? "*" : "");
        break;
      case MenuItem::Kind::kPopup:
        out += e.text + "{" + describe(e.children) + "}";
        break;
    }
  }
  return out;
}

TEST(MainMenu, HoldsTheFourPopupsWithTheirItemsAndIds) {
  const platform::MenuTree menu = resources::mainMenu();
  // ASSERT rather than EXPECT, so that menu[0] to menu[3] below are never read past the end.
  ASSERT_EQ(menu.size(), 4u);
  EXPECT_EQ(describe(menu[0].children),
            " New pulses... =40002| Create series... =40001|-| View series parameters...=40031|-"
            "| Select set of pulses=40016|-| Save image as...=40003|-| Exit=40004");
  EXPECT_EQ(describe(menu[1].children),
            " Processing Same Data=40017| Processing Next Data =40018|-| More details=40019"
            "| Type more detales=40020|-| Fixed case=40021| Unfixed case=40022|-"
            "| Statistical Simulation=40012| Show Statistical Simulation=40015|-| Repeat Detection=40023"
            "| Repeat Recognition=40024| Repeat Joint Detection and Discrimination=40025"
            "| Repeat Series Processing=40026");
  EXPECT_EQ(describe(menu[2].children),
            " Select Task Type{ Detection=40005| Recognition=40006| Joint Detection and Discrimination=40007"
            "| Series Processing=40027}| Select Series Type{ Fixed Number of Whole Pulses=40008"
            "| Unfixed Number of Whole Pulses=40009| Fixed Number of Cutoffs Pulses=40010"
            "| Unfuxed Number of Cutoffs Pulses=40011| Fixed Number of Whole Pulses Tuples =40028"
            "| Unfixed Number of Whole Pulses Tuples =40032}|-| Subset settings ...=40029|-"
            "| Drawing settings ...=40030");
  EXPECT_EQ(describe(menu[3].children), " Create Series...=40014|-| Debugging repeat =40033");
  EXPECT_EQ(menu[0].text, " File");
  EXPECT_EQ(menu[1].text, " Processing");
  EXPECT_EQ(menu[2].text, " Settings");
  EXPECT_EQ(menu[3].text, " Else One");
}

TEST(MainMenu, CheckGroupsMatchTheirPopups) {
  const platform::MenuTree menu = resources::mainMenu();
  const auto& settingsPopup = menu[2].children;
  // Takes the first two children of Settings to be its two submenus; the test does not check the
  // menu size before indexing.
  const auto& tasks = settingsPopup[0].children;
  const auto& types = settingsPopup[1].children;
  ASSERT_EQ(resources::taskMenuGroup().size(), tasks.size());
  // The order must match too, not only the set of ids.
  for (std::size_t i = 0; i < tasks.size(); ++i) EXPECT_EQ(resources::taskMenuGroup()[i], tasks[i].id);
  ASSERT_EQ(resources::seriesTypeMenuGroup().size(), types.size());
  for (std::size_t i = 0; i < types.size(); ++i) EXPECT_EQ(resources::seriesTypeMenuGroup()[i], types[i].id);
}

TEST(ButtonPictures, FivePicturesOfTheButtonSizeWithFrameAndLetters) {
  const std::vector<std::pair<std::uint16_t, std::string>> expected{
      {101, "Next"}, {102, "Exit"}, {103, "Restart"}, {108, "Unselect All"}, {109, "Select All"}};
  for (const auto& [id, caption] : expected) {
    const auto picture = resources::buttonPicture(id);
    ASSERT_TRUE(picture.has_value()) << id;
    EXPECT_EQ(resources::buttonPictureCaption(id), caption);
    EXPECT_EQ(picture->width(), 144);
    EXPECT_EQ(picture->height(), 32);
    int ink = 0;
    // Scans the inside of the picture without its outermost one-pixel border: rows 1 to 30 and
    // columns 1 to 142, which is 4260 pixels.
    for (int y = 1; y < 31; ++y) {
      for (int x = 1; x < 143; ++x) ink += picture->pixel(x, y) == resources::kButtonInk ? 1 : 0;
    }
    EXPECT_GT(ink, 40) << caption;  // letters are drawn inside the frame
    EXPECT_EQ(picture->pixel(0, 0), resources::kButtonInk);
    // The last pixel of a 144 by 32 picture, so the frame reaches both far edges.
    EXPECT_EQ(picture->pixel(143, 31), resources::kButtonInk);
    EXPECT_EQ(picture->pixel(2, 2), resources::kButtonGround);
  }
  // 104 is not among the five ids, so buttonPicture answers it with no value.
  EXPECT_FALSE(resources::buttonPicture(104).has_value());
  EXPECT_EQ(resources::buttonPictureIds().size(), 5u);
}

TEST(ButtonPictures, PicturesDiffer) {
  // Whole pictures are compared, so two captions drawn alike would fail here.
  EXPECT_NE(*resources::buttonPicture(108), *resources::buttonPicture(109));
  EXPECT_NE(*resources::buttonPicture(101), *resources::buttonPicture(102));
}

}  // namespace
