#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/play/ToastView.h"

namespace {

// What is on screen at each time, as the phone's record of toasts grows.
struct Moment {
  double at;
  std::vector<std::string> record;
  std::optional<std::string> shown;
};

TEST(ToastViewTest, EachToastShowsForTheShortLengthOneAfterAnother) {
  const std::vector<Moment> moments = {
      {0.0, {}, std::nullopt},
      {1.0, {"a"}, "a"},
      {2.9, {"a"}, "a"},
      {3.0, {"a"}, std::nullopt},  // two seconds from its appearance
      {5.0, {"a", "b", "c"}, "b"},
      {6.5, {"a", "b", "c", "d"}, "b"},  // waits its turn
      {7.0, {"a", "b", "c", "d"}, "c"},
      {9.0, {"a", "b", "c", "d"}, "d"},
      {10.9, {"a", "b", "c", "d"}, "d"},
      {11.0, {"a", "b", "c", "d"}, std::nullopt},
      {20.0, {"a", "b", "c", "d", "a"}, "a"},  // the same text again is a toast of its own
  };
  app::ToastView view;
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.at);
    view.update(m.record, m.at);
    EXPECT_EQ(view.shown(), m.shown);
  }
  EXPECT_DOUBLE_EQ(app::ToastView::kShortSeconds, 2.0);
}

}  // namespace
