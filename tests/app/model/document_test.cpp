#include "app/model/document.h"

#include <gtest/gtest.h>

namespace {

TEST(RequiredEtalons, RebuildFollowsTheFlagsInAscendingOrder) {
  app::RequiredEtalons required;
  std::uint16_t list[20] = {};
  required.requiredList = list;
  required.requiredFlags[2] = 1;
  required.requiredFlags[0] = 1;
  required.requiredFlags[19] = 1;
  app::rebuildRequiredList(required);
  ASSERT_EQ(required.requiredCount, 3);
  EXPECT_EQ(list[0], 1);
  EXPECT_EQ(list[1], 3);
  EXPECT_EQ(list[2], 20);
  EXPECT_EQ(app::requiredFlagCount(required), 3);

  // Without a list there is nothing to write into and the count stays 0.
  required.requiredList = nullptr;
  app::rebuildRequiredList(required);
  EXPECT_EQ(required.requiredCount, 0);
}

}  // namespace
