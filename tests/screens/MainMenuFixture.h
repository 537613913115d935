#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/GunScreenState.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"
#include "platform/sim/SimEngine.h"
#include "screens/GunItem.h"
#include "screens/LayoutNames.h"
#include "screens/MainMenuScene.h"
#include "screens/UIManager.h"

// One launch of the main-menu scene on the simulated phone. Each launch starts with the play
// switches and the selection count at their launch values, as a new process would.
class MainMenuFixture : public ::testing::Test {
 protected:
  void SetUp() override { Launch(); }

  // A new launch; with a data directory the stored settings carry over between launches.
  // `firstFrameInput` is the player's act in the scene's first frame.
  void Launch(const std::filesystem::path& dataDir = {},
              std::function<void()> firstFrameInput = nullptr) {
    engine_.reset();
    GunScreenState::ResetPlaySwitches();
    GunItem::GunSelectionCount = 0;
    sim::SimOptions options;
    options.assetsDir = GUNSIM_ASSETS_DIR;
    options.dataDir = dataDir;
    engine_ = std::make_unique<sim::SimEngine>(options);
    engine_->registerScene(layout::kMainMenuScene, BuildMainMenuScene);
    engine_->loadFirstScene(layout::kMainMenuScene);
    if (firstFrameInput) engine_->schedule(0, std::move(firstFrameInput));
    Run();
  }

  sim::SimEngine& engine() { return *engine_; }
  UIManager& ui() { return *UIManager::Instance(); }
  void Run(double seconds = 0.1) { engine_->runFor(seconds); }

  platform::GameObject* Find(const std::string& name) { return engine_->findObject(name); }
  bool Shown(const std::string& name) { return Find(name) != nullptr; }

  // Taps a shown button and lets a few frames pass; false when it could not be tapped.
  bool Click(const std::string& name) {
    auto* object = Find(name);
    if (object == nullptr) return false;
    auto* button = object->getComponent<platform::Button>();
    const bool clicked = button != nullptr && button->click();
    Run();
    return clicked;
  }
  bool Tap(const std::string& name) {
    auto* object = Find(name);
    if (object == nullptr) return false;
    auto* toggle = object->getComponent<platform::Toggle>();
    const bool tapped = toggle != nullptr && toggle->tap();
    Run();
    return tapped;
  }

  std::vector<std::string> LogLines(const std::string& level = "info") {
    std::vector<std::string> lines;
    for (const auto& record : engine_->trace().ofType("log")) {
      if (record["level"] == level) lines.push_back(record["text"].get<std::string>());
    }
    return lines;
  }
  std::size_t PrefWrites(const std::string& key) {
    return engine_->trace().count("prefs",
                                  [&key](const sim::TraceRecord& r) { return r["key"] == key; });
  }

 private:
  std::unique_ptr<sim::SimEngine> engine_;
};
