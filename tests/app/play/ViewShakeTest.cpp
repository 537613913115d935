#include <gtest/gtest.h>

#include "app/play/ViewShake.h"

namespace {

TEST(ViewShakeTest, ANewVibrationShakesTheViewForItsLength) {
  app::ViewShake shake;
  shake.update(0, -1, 1.0);
  EXPECT_FALSE(shake.shaking(1.0));
  shake.update(1, 200, 2.0);
  EXPECT_TRUE(shake.shaking(2.1));
  EXPECT_FALSE(shake.shaking(2.21));
  EXPECT_EQ(shake.dx(2.3), 0);
  // The same vibration seen again does not start a new shake.
  shake.update(1, 200, 3.0);
  EXPECT_FALSE(shake.shaking(3.1));
  shake.update(2, 500, 3.0);
  EXPECT_TRUE(shake.shaking(3.4));
}

}  // namespace
