#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Runs the program with `args` (args[0] its path) directly, no shell, so no path is ever read
// as a command; its exit status, or -1 when it did not exit.
int RunProgram(const std::vector<std::string>& args);

// One run of the real `gunsim run` on a scenario file of this folder, and its trace.
class ScenarioRun {
 public:
  using Json = nlohmann::ordered_json;

  // Runs tests/scenarios/<name> into a trace file of its own.
  static ScenarioRun Play(const std::string& name);
  // The same with stored settings kept in `dataDir` (launches of one installation).
  static ScenarioRun Play(const std::string& name, const std::string& dataDir);

  int exitStatus() const { return exitStatus_; }
  const Json& scenario() const { return scenario_; }
  const std::vector<Json>& records() const { return records_; }

  // Times of the scenario's actions named `action`, in order.
  std::vector<double> actionTimes(const std::string& action) const;
  // The `gun` of the scenario's tapGun actions, in order.
  std::vector<int> tappedGuns() const;

  // Records of sounds played of `clip` by `source`.
  std::vector<Json> soundsPlayed(const std::string& clip, const std::string& source) const;
  // Records of `android` calls of `method` on `className`.
  std::vector<Json> androidCalls(const std::string& className, const std::string& method) const;

  // The `result` of each `input` record of `action`, in order.
  std::vector<std::string> inputResults(const std::string& action) const;
  // `log` records' texts, in order.
  std::vector<std::string> logLines() const;
  // Records of `type` whose `key` member equals `value`.
  std::vector<Json> where(const std::string& type, const std::string& key, const Json& value) const;

  // Seconds of one frame of the run.
  double frameSeconds() const;

  // `ad` records of `call` on `network` ("admob", "max"), in order.
  std::vector<Json> adCalls(const std::string& network, const std::string& call) const;
  // The ads configuration of the run: the scenario's `adsConfig` object or the shipped file.
  Json adsConfig() const;
  // An app setting of the run: the scenario's `app` override or assets/app.json.
  Json appSetting(const std::string& name) const;

 private:
  int exitStatus_ = -1;
  Json scenario_;
  std::vector<Json> records_;
};
