#include "app/config/ConfigCheck.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/config/ConfigDerivation.h"
#include "app/config/ConfigStructureCheck.h"
#include "app/config/ConfigValueCheck.h"
#include "monetisation/RootParser.h"
#include "platform/JsonDepth.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;
using Severity = ConfigFinding::Severity;

// nlohmann's messages start with an "[json.exception...] " tag that means nothing to an editor.
std::string withoutTag(const std::string& what) {
  const auto end = what.find("] ");
  return end == std::string::npos ? what : what.substr(end + 2);
}

// Far more members in one object than a configuration has; the document's ordered objects
// search their members at every insertion, so a file of hundreds of thousands would take hours.
constexpr std::size_t kMaxMembersChecked = 2000;
struct TooManyMembers {};

Json ParseCheckable(std::string_view text) {
  std::vector<std::size_t> members;  // per object being read
  return Json::parse(text.begin(), text.end(), [&members](int, Json::parse_event_t event, Json&) {
    switch (event) {
      case Json::parse_event_t::object_start:
        members.push_back(0);
        break;
      case Json::parse_event_t::object_end:
        members.pop_back();
        break;
      case Json::parse_event_t::key:
        if (++members.back() > kMaxMembersChecked) throw TooManyMembers{};
        break;
      default:
        break;
    }
    return true;
  });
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
    document = ParseCheckable(text);
  } catch (const TooManyMembers&) {
    // The app's reader has no such limit: say what it would do with the document all the same.
    error("an object has more than " + std::to_string(kMaxMembersChecked) +
          " members: too many to check one by one");
    report.accepted = RootParser::parse(text).has_value();
    return report;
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
  append(report.findings, ConfigValueCheck::checkBanners(*report.derived));
  return report;
}

}  // namespace app
