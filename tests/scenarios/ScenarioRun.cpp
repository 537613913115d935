/*
 * Plays a scenario file through the real program in a child process and answers questions about
 * that run. Play fills one object from two sources: the parsed scenario, which says what was asked
 * for, and the trace, one JSON record per line, which says what happened. The queries then scan
 * one or the other and return copies in file order. A failed run does not throw by itself, so
 * callers check the exit status before they trust the records.
 */
#include "ScenarioRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

int RunProgram(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  // execv takes non-const pointers. They borrow the strings of `args`, which therefore has to
  // outlive the array.
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    execv(argv[0], argv.data());
    // Reached only if execv failed. _exit skips the exit handlers and stdio buffers inherited from
    // the parent, which would otherwise run or be flushed twice; the caller sees 127 as the
    // status.
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) throw std::runtime_error("waitpid failed");
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ScenarioRun ScenarioRun::Play(const std::string& name) {
  return Play(name, "");
}

ScenarioRun ScenarioRun::Play(const std::string& name, const std::string& dataDir) {
  namespace fs = std::filesystem;
  const fs::path scenario = fs::path(SCENARIOS_DIR) / name;
  // Slashes left in would name directories that do not exist: "../../assets/demo.json" becomes
  // ".._.._assets_demo.json".
  std::string flat = name;  // a name may reach into another folder ("../../assets/...")
  std::replace(flat.begin(), flat.end(), '/', '_');
  // The process id keeps test processes running side by side from writing to one trace.
  const fs::path trace = fs::temp_directory_path() /
                         ("gunsim-scenario-" + std::to_string(getpid()) + "-" + flat + ".jsonl");
  ScenarioRun run;
  std::ifstream scenarioIn(scenario);
  if (!scenarioIn) throw std::runtime_error("cannot read " + scenario.string());
  run.scenario_ = Json::parse(scenarioIn);
  std::vector<std::string> args = {GUNSIM_EXE, "run",          scenario.string(),
                                   "--trace",  trace.string(), "--quiet"};
  if (!dataDir.empty()) {
    args.push_back("--data-dir");
    args.push_back(dataDir);
  }
  run.exitStatus_ = RunProgram(args);
  std::ifstream in(trace);
  // If no trace was written the loop does not run, and the records stay empty.
  for (std::string line; std::getline(in, line);) run.records_.push_back(Json::parse(line));
  fs::remove(trace);
  return run;
}

std::vector<std::string> ScenarioRun::logLines() const {
  std::vector<std::string> lines;
  for (const auto& r : records_) {
    if (r["type"] == "log") lines.push_back(r["text"].get<std::string>());
  }
  return lines;
}

std::vector<ScenarioRun::Json> ScenarioRun::where(const std::string& type, const std::string& key,
                                                  const Json& value) const {
  std::vector<Json> out;
  for (const auto& r : records_) {
    // contains() comes first because reading an absent key of a const object is undefined; records
    // without the key are passed over.
    if (r["type"] == type && r.contains(key) && r[key] == value) out.push_back(r);
  }
  return out;
}

std::vector<std::string> ScenarioRun::inputResults(const std::string& action) const {
  std::vector<std::string> out;
  for (const auto& r : where("input", "do", action)) out.push_back(r["result"]);
  return out;
}

std::vector<double> ScenarioRun::actionTimes(const std::string& action) const {
  std::vector<double> times;
  // A scenario without actions gives an empty list instead of an error.
  for (const auto& a : scenario_.value("actions", Json::array())) {
    if (a["do"] == action) times.push_back(a["at"].get<double>());
  }
  return times;
}

std::vector<int> ScenarioRun::tappedGuns() const {
  std::vector<int> guns;
  for (const auto& a : scenario_.value("actions", Json::array())) {
    if (a["do"] == "tapGun") guns.push_back(a["gun"].get<int>());
  }
  return guns;
}

std::vector<ScenarioRun::Json> ScenarioRun::soundsPlayed(const std::string& clip,
                                                         const std::string& source) const {
  std::vector<Json> out;
  for (const auto& r : records_) {
    // The type and event tests go first, so `clip` and `source` are read only from play records.
    if (r["type"] == "sound" && r["event"] == "play" && r["clip"] == clip &&
        r["source"] == source) {
      out.push_back(r);
    }
  }
  return out;
}

std::vector<ScenarioRun::Json> ScenarioRun::androidCalls(const std::string& className,
                                                         const std::string& method) const {
  std::vector<Json> out;
  for (const auto& r : records_) {
    if (r["type"] == "android" && r["class"] == className && r["method"] == method) {
      out.push_back(r);
    }
  }
  return out;
}

double ScenarioRun::frameSeconds() const {
  // The default is an int, so `fps` is read as one; 1.0 keeps the division fractional, and 60
  // gives about 0.0167.
  return 1.0 / scenario_.value("fps", 60);
}

std::vector<ScenarioRun::Json> ScenarioRun::adCalls(const std::string& network,
                                                    const std::string& call) const {
  std::vector<Json> out;
  for (const auto& r : records_) {
    if (r["type"] == "ad" && r["network"] == network && r["call"] == call) out.push_back(r);
  }
  return out;
}

namespace {

ScenarioRun::Json ReadAsset(const std::string& relative) {
  std::ifstream in(std::filesystem::path(GUNSIM_ASSETS_DIR) / relative);
  if (!in) throw std::runtime_error("cannot read asset " + relative);
  return ScenarioRun::Json::parse(in);
}

}  // namespace

ScenarioRun::Json ScenarioRun::adsConfig() const {
  // An `adsConfig` that is not an object falls through to the shipped file.
  if (scenario_.contains("adsConfig") && scenario_["adsConfig"].is_object()) {
    return scenario_["adsConfig"];
  }
  return ReadAsset("Resources/AdsConfig.json");
}

ScenarioRun::Json ScenarioRun::appSetting(const std::string& name) const {
  if (scenario_.contains("app") && scenario_["app"].contains(name)) return scenario_["app"][name];
  // at() throws on an unknown name, so a misspelt setting does not pass as null.
  return ReadAsset("app.json").at(name);
}
