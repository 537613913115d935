#include "app/config/ConfigCheck.h"

#include <algorithm>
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

// `repeated`: the paths of keys written twice in one object, of which the reader (and this
// parse) keeps the last.
Json ParseCheckable(std::string_view text, std::vector<std::string>& repeated) {
  struct Open {
    std::string path;               // of the object or array
    std::vector<std::string> keys;  // an object's keys so far
  };
  std::vector<Open> open;
  const auto childPath = [&open] {
    if (open.empty()) return std::string();
    const Open& parent = open.back();
    if (parent.keys.empty()) return parent.path;  // an array's element
    return parent.path.empty() ? parent.keys.back() : parent.path + "." + parent.keys.back();
  };
  return Json::parse(text.begin(), text.end(), [&](int, Json::parse_event_t event, Json& value) {
    switch (event) {
      case Json::parse_event_t::object_start:
      case Json::parse_event_t::array_start:
        open.push_back({childPath(), {}});
        break;
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        open.pop_back();
        break;
      case Json::parse_event_t::key: {
        auto& keys = open.back().keys;
        if (keys.size() >= kMaxMembersChecked) throw TooManyMembers{};
        const auto& key = value.get_ref<const std::string&>();
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) {
          repeated.push_back(open.back().path.empty() ? key : open.back().path + "." + key);
        }
        keys.push_back(key);
        break;
      }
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
  std::vector<std::string> repeated;
  try {
    document = ParseCheckable(text, repeated);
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

  for (const std::string& path : repeated) {
    report.findings.push_back({Severity::Warning, path,
                               "written more than once in its object: the app reads the last one "
                               "and ignores the others"});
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
