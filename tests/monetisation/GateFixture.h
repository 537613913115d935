#pragma once

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "QuilloraFixture.h"
#include "monetisation/PlaceholderReader.h"
#include "platform/AppAndroidClasses.h"

// A launch whose consent never answers within a test (no Firebase, no start-up trigger), with the
// shipped ads configuration edited by the test and the session number chosen.
class GateFixture : public QuilloraFixture {
 public:
  using Edit = std::function<void(nlohmann::json&)>;
  static constexpr const char* kSdkLine =
      "!!!!SDK is not Initialized. Make sure you have called init funtion.!!!";

 protected:
  static std::string EditedConfig(const Edit& edit) {
    std::ifstream in(std::string(GUNSIM_ASSETS_DIR) + "/Resources/AdsConfig.json");
    nlohmann::json config = nlohmann::json::parse(in);
    if (edit) edit(config);
    return config.dump();
  }

  // `adsConfig` given verbatim wins over `edit` (for a configuration that does not parse).
  void LaunchWith(const Edit& edit, int session = 1, bool online = true,
                  const std::string& adsConfig = {}) {
    Setup setup;
    setup.consent.latency = 1000;
    setup.online = online;
    setup.adsConfig = adsConfig.empty() ? EditedConfig(edit) : adsConfig;
    setup.prefs = [session](platform::Prefs& p) { p.setInt("SDKsessionNumber", session - 1); };
    Launch(setup);
    // The reader lives for the whole test run: drop what an earlier test left there.
    if (!adsConfig.empty()) PlaceholderReader::Instance().root.reset();
  }

  bool Logged(const std::string& text) { return CountLine("Quillora: " + text) > 0; }
  bool Quit() { return engine().quitRequested(); }
  std::size_t Toasts(const std::string& text) {
    return engine().trace().count("android", [&](const sim::TraceRecord& r) {
      return r["class"] == platform::kToastClass && r["method"] == "makeText" &&
             r["args"].size() == 3 && r["args"][1] == text;
    });
  }
};
