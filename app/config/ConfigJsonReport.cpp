/*
 * Turns the check's report into one JSON object whose members keep the order they are inserted in.
 * Findings and their counts are written for every report, while the derived part is built by a
 * helper only when the report holds one and is null otherwise. What does not apply is written as
 * null or left out, so a reader cannot take it for false or zero.
 */
#include "app/config/ConfigJsonReport.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

Json derived(const DerivedConfig& d) {
  Json flags = Json::object();
  for (const auto& [name, value] : d.flags.named()) flags[std::string(name)] = value;

  Json launch = {{"triggered", d.launch.triggered}};
  if (d.launch.triggered) {
    launch["controller"] = d.launch.controller;
    launch["admob"] = d.launch.admob;
    launch["max"] = d.launch.max;
  }

  Json formats = Json::array();
  for (const auto& r : d.formats) {
    Json row = {{"section", r.section}, {"format", r.format}};
    if (r.servedFrom.empty()) {
      row["readFrom"] = nullptr;
    } else {
      row["readFrom"] = r.servedFrom;
      // Unset for the OpenAd row, as doubleAds below is for rows other than Inter; such members
      // are left out.
      if (r.enabled) row["enabled"] = *r.enabled;
      row["network"] = r.network;
      row["networkName"] = r.networkName;
      row["fromSession"] = r.fromSession;
      if (r.doubleAds) row["doubleAds"] = *r.doubleAds;
    }
    formats.push_back(std::move(row));
  }

  Json configs = nullptr;
  if (d.configsApplied) {
    configs = Json::array();
    for (const auto& s : d.configs) {
      // The values are held as text, such as "true" or "30"; parsing them gives a JSON boolean or
      // number rather than a quoted string.
      configs.push_back({{"key", s.key},
                         {"target", s.target},
                         {"value", Json::parse(s.value)},
                         {"fromDocument", s.fromDocument}});
    }
  }
  return {{"flags", flags}, {"launch", launch}, {"formats", formats}, {"configs", configs}};
}

}  // namespace

Json ConfigJsonReport::build(const ConfigReport& report, const std::string& source) {
  Json findings = Json::array();
  for (const auto& f : report.findings) {
    findings.push_back({{"severity", f.isError() ? "error" : "warning"},
                        {"path", f.path},
                        {"message", f.message}});
  }
  return {{"source", source},
          {"accepted", report.accepted},
          {"errors", report.errors()},
          {"warnings", report.warnings()},
          {"findings", findings},
          {"derived", report.derived ? derived(*report.derived) : Json(nullptr)}};
}

}  // namespace app
