/*
 * Opens the addon screen through real clicks from the main menu, then checks which addon objects
 * are active after buttons or direct calls choose one. The fixture's setup has to run first, and
 * the clicks need their order: gun, then addon toggle, then the setter's instance is read.
 */
#include <gtest/gtest.h>

#include "screens/AddonSetter.h"
#include "tests/screens/MainMenuFixture.h"

namespace {

class AddonSetterTest : public MainMenuFixture {
 protected:
  void SetUp() override {
    MainMenuFixture::SetUp();
    ASSERT_TRUE(Click(layout::GunButton(0)));
    ASSERT_TRUE(Click(layout::kToggleAddonButton));
    setter_ = AddonSetter::Instance();
    ASSERT_NE(setter_, nullptr);
    ASSERT_GE(setter_->addons.size(), 3u);
  }
  std::vector<int> ShownAddons() {
    std::vector<int> shown;
    for (std::size_t i = 0; i < setter_->addons.size(); ++i) {
      if (setter_->addons[i]->activeSelf()) shown.push_back(static_cast<int>(i));
    }
    return shown;
  }
  AddonSetter* setter_ = nullptr;
};

TEST_F(AddonSetterTest, ShowsExactlyTheChosenAddon) {
  EXPECT_TRUE(ShownAddons().empty());
  ASSERT_TRUE(Click(layout::SetAddonButton(0)));
  ASSERT_TRUE(Click(layout::SetAddonButton(2)));
  EXPECT_EQ(ShownAddons(), std::vector<int>{2});
  ASSERT_TRUE(Click(layout::kRemoveAddonButton));
  EXPECT_TRUE(ShownAddons().empty());
}

TEST_F(AddonSetterTest, AnIdWithoutAddonShowsNoneAndLogsAnError) {
  ui().SetAddon(1);
  // The two ids lie just outside the valid range: with 3 addons they are -1 and 3. Addon 1 is
  // shown beforehand, so an empty list proves it was hidden.
  for (int id : {-1, static_cast<int>(setter_->addons.size())}) {
    ui().SetAddon(id);
    EXPECT_TRUE(ShownAddons().empty()) << id;
  }
  EXPECT_EQ(LogLines("error").size(), 2u);
}

}  // namespace
