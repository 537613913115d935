#include "app/config/ConfigCheck.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <string>

#include "app/config/ConfigDerivation.h"
#include "app/config/ConfigStructureCheck.h"
#include "app/config/ConfigValueCheck.h"
#include "monetisation/JsonDepth.h"
#include "monetisation/RootParser.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;
using Severity = ConfigFinding::Severity;

// nlohmann's messages start with an "[json.exception...] " tag that means nothing to an editor.
std::string withoutTag(const std::string& what) {
  const auto end = what.find("] ");
  return end == std::string::npos ? what : what.substr(end + 2);
}

void append(std::vector<ConfigFinding>& to, std::vector<ConfigFinding> more) {
  for (auto& f : more) to.push_back(std::move(f));
}

}  // namespace

ConfigReport ConfigCheck::check(std::string_view text) {
  ConfigReport report;
  auto error = [&report](std::string message) {
    report.findings.push_back({Severity::Error, "", std::move(message)});
  };

  // The reader's own guard; refused before anything is built from the text.
  if (!JsonDepthWithin(text, RootParser::kMaxDepth)) {
    error("nested deeper than " + std::to_string(RootParser::kMaxDepth) +
          " levels: the app's reader refuses it");
    return report;
  }
  Json document;
  try {
    document = Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    error("not JSON: " + withoutTag(e.what()));
    return report;
  } catch (const std::exception& e) {
    error(std::string("cannot be read: ") + e.what());
    return report;
  }

  append(report.findings, ConfigStructureCheck::check(document));
  const auto root = RootParser::parse(text);
  report.accepted = root.has_value();
  if (!root) {
    // Every refusal should have been named above; never let one pass silently.
    if (report.errors() == 0) error("the app's reader refuses the document");
    return report;
  }
  append(report.findings, ConfigValueCheck::check(*root));
  report.derived = ConfigDerivation::derive(*root, document);
  return report;
}

}  // namespace app
