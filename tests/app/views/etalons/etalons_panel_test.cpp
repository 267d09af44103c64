#include "app/views/etalons/etalons_panel.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/views/frame/value_list_view.h"
#include "engine/engine_state.h"
#include "engine/etalons.h"
#include "platform/allocation.h"
#include "tests/support/generator_states.h"
#include "tests/support/recording_font_engine.h"

namespace {

using testing_support::RecordingFontEngine;

class EtalonGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::resetEngineState();
    ASSERT_EQ(engine::makeEtalons(nullptr, 128, 20, 20, table.data()), 1);
  }
  void TearDown() override {
    for (engine::PulseHeader& e : table) platform::release(e.lpData);
  }
  std::array<engine::PulseHeader, 20> table{};
  platform::Surface surface{800, 600};
  RecordingFontEngine fonts;
  platform::DeviceContext dc{surface, fonts};
  app::PaintContext paint{dc, 12, 6};
};

TEST_F(EtalonGrid, CellTextsGiveNumberAndEnergy) {
  const auto grid = app::layoutEtalonGrid(platform::Rect{0, 0, 800, 600}, 646, 20);
  std::array<std::uint16_t, 20> flags{};
  app::drawEtalonsGrid(dc, grid, 12, table.data(), flags.data(), 20, 128);
  ASSERT_EQ(fonts.texts.size(), 20u);
  EXPECT_EQ(fonts.texts[0], " pulse 1 [72000]");
  EXPECT_EQ(fonts.texts[2], " pulse 3 [72834]");
  EXPECT_EQ(fonts.texts[6], " pulse 7 [71797]");
  EXPECT_EQ(fonts.texts[10], " pulse 11 [98277]");
  EXPECT_EQ(fonts.texts[19], " pulse 20 [79980]");
  // Written at (cell left + 5, cell top + 5): the glyph of "p" in the second character cell.
  EXPECT_EQ(surface.pixel(32, 27), platform::kBlack);
  // The outline of the graph area falls one pixel outside its right and bottom.
  EXPECT_EQ(surface.pixel(635, 300), platform::kBlack);
  EXPECT_EQ(surface.pixel(300, 588), platform::kBlack);
  EXPECT_EQ(surface.pixel(634, 300), platform::kWhite);
}

TEST_F(EtalonGrid, CellsTooSmallGetOnlyTheirFrames) {
  // Cells of 12 x 12: no room for the text and the curve below it.
  app::EtalonGridLayout grid = app::layoutEtalonGrid(platform::Rect{0, 0, 800, 600}, 646, 20);
  grid.cellWidth = grid.cellHeight = 12;
  grid.cellGraphWidth = grid.cellGraphHeight = 2;
  std::array<std::uint16_t, 20> flags{};
  app::drawEtalonsGrid(dc, grid, 12, table.data(), flags.data(), 20, 128);
  EXPECT_TRUE(fonts.texts.empty());
  EXPECT_EQ(surface.pixel(20, 25), platform::rgb(127, 127, 127));
  // Without samples a cell shows its frame only.
  table[0].wNumber = 1;
  platform::release(table[0].lpData);
  table[0].lpData = nullptr;
  fonts.texts.clear();
  const auto full = app::layoutEtalonGrid(platform::Rect{0, 0, 800, 600}, 646, 20);
  app::drawEtalonsGrid(dc, full, 12, table.data(), flags.data(), 20, 128);
  ASSERT_EQ(fonts.texts.size(), 19u);
  EXPECT_EQ(fonts.texts[0], " pulse 2 [72000]");
  EXPECT_EQ(app::etalonEnergy(table[0]), 0);
}

TEST_F(EtalonGrid, ValueListTextsAndItems) {
  std::array<app::ScreenRect, 3> items{};
  const app::ScreenRect frame{644, 10, 790, 82};
  EXPECT_EQ(app::drawValueList(paint, frame, items, " series length: ", app::seriesLengthValues, 3, 1200), 1);
  EXPECT_EQ(fonts.texts, (std::vector<std::string>{" series length: ", "   200 ", "   600 ", "  1200 "}));
  EXPECT_EQ(items[0], (app::ScreenRect{654, 28, 781, 45}));
  EXPECT_EQ(items[2], (app::ScreenRect{654, 64, 781, 81}));
  // Circles with a white filling, the dot black on the picked item.
  EXPECT_EQ(surface.pixel(654, 34), platform::kBlack);
  EXPECT_EQ(surface.pixel(660, 34), platform::kWhite);
  EXPECT_EQ(surface.pixel(660, 70), platform::kBlack);

  // A frame too narrow for its items draws nothing and leaves no item to click.
  fonts.texts.clear();
  EXPECT_EQ(app::drawValueList(paint, app::ScreenRect{700, 100, 720, 170}, items,
                               " noise level: ", app::noiseLevelValues, 1, 20),
            1);
  EXPECT_TRUE(fonts.texts.empty());
  for (const app::ScreenRect& item : items) EXPECT_FALSE(item.contains(item.left, item.top));
}

}  // namespace
