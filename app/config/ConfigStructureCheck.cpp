/*
 * Compares the members of a parsed configuration and the types of their values with the tables of
 * the app's parser, without running that parser. A first pass takes the document's keys in their
 * own order and goes down from section to record; a second goes through the known sections to
 * report those missing or null. Wrong types become errors, while unknown keys, missing sections
 * and nulls that change what the app does become warnings. The findings gather in one walker that
 * lives for a single check.
 */
#include "app/config/ConfigStructureCheck.h"

#include <fmt/format.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/config/KeySuggester.h"
#include "monetisation/Placeholders.h"
#include "monetisation/Root.h"
#include "monetisation/RootParser.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;
using Type = RootParser::MemberType;
using Severity = ConfigFinding::Severity;

// A whole number (however it is written) too big for the app's int.
bool BeyondTheIntRange(const Json& value) {
  // Integers of up to 64 bits are not floats and give false here, so callers test those
  // separately. 1e10 gives true, 12.0 and 1.5 give false.
  if (!value.is_number_float()) return false;
  const double v = value.get<double>();
  return std::isfinite(v) && std::floor(v) == v && std::fabs(v) > INT_MAX;
}

// What a value is, for messages; long values are cut so one line stays one line.
std::string describe(const Json& value) {
  constexpr std::size_t kShown = 40;
  std::string text = value.dump();
  if (text.size() > kShown) text = text.substr(0, kShown) + "...";
  switch (value.type()) {
    case Json::value_t::object:
      return "an object";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::string:
      return "the string " + text;
    case Json::value_t::boolean:
      return text;
    case Json::value_t::number_float: {
      // 12.0 and 1e1 are whole, but the reader takes only digits for a whole number. Digits
      // beyond 64 bits are read as a float too: their range is what is wrong, however written.
      const double v = value.get<double>();
      if (BeyondTheIntRange(value)) return "the number " + text;
      return "the number " + text +
             (std::isfinite(v) && std::floor(v) == v
                  ? ", written with a fraction or an exponent; the app's reader takes a whole "
                    "number only as digits"
                  : ", which is not a whole number");
    }
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "the number " + text;
    default:
      return text;
  }
}

// The unsigned test must come first, because the library counts unsigned values as integers too.
// Read as a signed 64-bit number, 18446744073709551615 would turn into -1 and seem to fit.
bool fitsInt(const Json& value) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= INT_MAX;
  if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    return v >= INT_MIN && v <= INT_MAX;
  }
  return false;
}

// Empty when the value fits, else what was expected.
std::string expected(Type type, const Json& value) {
  switch (type) {
    case Type::Bool:
      return value.is_boolean() ? "" : "true or false";
    case Type::String:
      return value.is_string() ? "" : "a string";
    case Type::Record:
      return value.is_object() ? "" : "an object (a record)";
    case Type::Int:
      if (fitsInt(value)) return "";
      // Tells a wrong size from a wrong kind: 3000000000 and 1e10 are whole but too big, while 1.5
      // or a string gets the plainer message below.
      if (value.is_number_integer() || BeyondTheIntRange(value)) {
        return "a whole number within the integer range";
      }
      return "a whole number";
  }
  return "";
}

// Collects findings while it descends; document() is the entry point. Paths are built on the way
// down by joining keys with dots, as in "OpenAds.OpenAd".
class Walker {
 public:
  std::vector<ConfigFinding> findings;

  void document(const Json& doc) {
    if (!doc.is_object()) {
      // Nothing else can be said of such a document, so this stays the only finding and no section
      // is reported missing.
      error("", "not an object: the document is " + describe(doc));
      return;
    }
    std::vector<std::string_view> known;
    for (const auto& s : Root::kSections) known.push_back(s.name);
    for (const auto& [key, value] : doc.items()) {
      const Root::SectionKey* section = find(key);
      if (section == nullptr) {
        // At the top level the key is its own path.
        unknown(key, key, known);
      } else if (!value.is_null()) {
        sectionBody(key, value);
      }
    }
    // Null sections were passed over in the loop above, so each gets a single warning, from here.
    // These warnings follow the order of kSections, not that of the document.
    for (const auto& s : Root::kSections) sectionPresence(doc, s.name);
  }

 private:
  static const Root::SectionKey* find(std::string_view key) {
    for (const auto& s : Root::kSections) {
      if (s.name == key) return &s;
    }
    return nullptr;
  }

  static bool isPlaceholder(std::string_view name) {
    for (int i = 0; i < kPlaceholderCount; ++i) {
      if (PlaceholderName(static_cast<Placeholders>(i)) == name) return true;
    }
    return false;
  }

  // Missing and null are different cases: a missing section still exists for the app, filled with
  // defaults, while a null one is absent and its lookups go elsewhere or fail. A section with any
  // other value gets no finding here.
  void sectionPresence(const Json& doc, std::string_view name) {
    const std::string key(name);
    const auto it = doc.find(key);
    if (it == doc.end()) {
      warning(key, "section missing: the app reads it with every member at its default");
    } else if (it->is_null()) {
      // Tested before the placeholders, since "Default" has no other section to fall back on.
      if (name == "Default") {
        warning(key, "section is null: requests for it find no section");
      } else if (isPlaceholder(name)) {
        warning(key, "section is null: requests for it are served from \"Default\"");
      } else {
        warning(key, "section is null: the app's lookup of it finds nothing");
      }
    }
  }

  void sectionBody(const std::string& path, const Json& value) {
    if (!value.is_object()) {
      error(path, "expected an object (a section), found " + describe(value));
      return;
    }
    members(path, value, RootParser::sectionMembers(), true);
  }

  // Checks one level of members against its table. It runs with recordsInside set for a section
  // and calls itself once more, with it cleared, for each record, so it goes no deeper than two
  // levels. A bad member does not stop the check of its neighbours.
  void members(const std::string& path, const Json& object,
               std::span<const RootParser::KnownMember> knownMembers, bool recordsInside) {
    std::vector<std::string_view> known;
    for (const auto& m : knownMembers) known.push_back(m.key);
    for (const auto& [key, value] : object.items()) {
      const std::string here = path + "." + key;
      const RootParser::KnownMember* member = nullptr;
      for (const auto& m : knownMembers) {
        if (m.key == key) member = &m;
      }
      if (member == nullptr) {
        unknown(here, key, known);
        continue;
      }
      if (value.is_null()) {
        // Inside a record a null is simply a default and needs no finding; only a null in place of
        // a whole record may change what the app does.
        if (recordsInside) nullRecord(path, key, here);
        continue;  // the reader takes the default
      }
      const std::string want = expected(member->type, value);
      if (!want.empty()) {
        error(here, "expected " + want + ", found " + describe(value));
      } else if (recordsInside && member->type == Type::Record) {
        // Reached only once the value is known to be an object, so its items are real keys.
        members(here, value, RootParser::recordMembers(), false);
      }
    }
  }

  // Null records the reader marks; the app then reads something else than the record.
  void nullRecord(std::string_view section, std::string_view record, const std::string& path) {
    // The effect depends on the section as well as the record. A null that matches no branch, such
    // as "Inter" in "Default", passes without a finding.
    if (record == "Inter" && section != "Default" && isPlaceholder(section)) {
      warning(path,
              "record is null: the app answers the whole section (\"Inter\" and \"RV\") "
              "from \"Default\"");
    } else if (record == "Config" && section == "Configs") {
      warning(path,
              "record is null: the app applies none of the Configs settings, the facade "
              "keeps its own values");
    } else if ((section == "BannerAds" && (record == "SimpleBanner" || record == "MedRect")) ||
               (section == "RVInters" && record == "RVInter") ||
               (record == "RV" && isPlaceholder(section))) {
      warning(path,
              "record is null: a request to show it ends in its gate's failure guard "
              "(\"Exception While Showing ...\"), no ad");
    }
  }

  // A warning, not an error, because the key does not make the reader refuse the document.
  // Suggestions come only from the keys known at the same level, so a record's key misplaced in a
  // section is compared with record names.
  void unknown(const std::string& path, const std::string& key,
               const std::vector<std::string_view>& known) {
    std::string message = "unknown key, ignored by the app";
    if (const auto near = KeySuggester::closest(key, known)) {
      message += fmt::format("; did you mean \"{}\"?", *near);
    }
    warning(path, message);
  }

  void error(std::string path, std::string message) {
    findings.push_back({Severity::Error, std::move(path), std::move(message)});
  }
  void warning(std::string path, std::string message) {
    findings.push_back({Severity::Warning, std::move(path), std::move(message)});
  }
};

}  // namespace

std::vector<ConfigFinding> ConfigStructureCheck::check(const Json& document) {
  Walker walker;
  walker.document(document);
  // The list is a member of the walker, not a local variable, so without the move it would be
  // copied.
  return std::move(walker.findings);
}

}  // namespace app
