/*
 * Reads a scenario file into a checked `Scenario`, or into a one-line error that names the file
 * and, where known, the field. The text passes a size limit, a nesting limit and a parse that
 * refuses repeated names before any field is looked at. One reader per section then copies the
 * members that are present over the defaults, so an absent member keeps its default. Readers
 * signal a bad field by throwing, and `parse` turns whatever is thrown into a failed result.
 * Callers therefore test the result instead of catching exceptions.
 */
#include "app/ScenarioLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/ActionReader.h"
#include "app/IsoTime.h"
#include "app/JsonField.h"
#include "app/ScenarioError.h"
#include "platform/JsonDepth.h"

namespace app {

namespace {

using Json = JsonField::Json;

// The pattern of the section readers: `onlyMembers` first refuses names it does not list, so a
// misspelt member is an error and not a silent default, then each member found replaces its
// default.
void ReadDevice(const JsonField& f, Scenario::Device& d) {
  f.onlyMembers({"online", "orientation", "utcStart", "utcOffsetMinutes"});
  if (auto m = f.find("online")) d.online = m->asBool();
  if (auto m = f.find("orientation")) {
    d.orientation =
        m->asOneOf({"portrait", "portraitUpsideDown", "landscapeLeft", "landscapeRight"});
  }
  if (auto m = f.find("utcStart")) {
    const std::string text = m->asString();
    auto millis = IsoTime::parseUtcMillis(text);
    // `fail` has to leave by an exception, because `*millis` is read right after it.
    if (!millis) m->fail("an ISO 8601 time such as \"2026-01-01T00:00:00Z\"");
    d.utcStart = text;
    d.utcStartMillis = *millis;
    // Set even when the text equals the default, since the value alone cannot tell a given time
    // from an absent one.
    d.utcStartGiven = true;
  }
  if (auto m = f.find("utcOffsetMinutes")) {
    // Up to 24 hours either way, in minutes.
    d.utcOffsetMinutes = m->asInt(-1440, 1440);
    d.utcOffsetGiven = true;
  }
}

void ReadConsent(const JsonField& f, Scenario::Consent& c) {
  f.onlyMembers({"updateError", "formError", "canRequestAds", "latency"});
  if (auto m = f.find("updateError")) c.updateError = m->asBool();
  if (auto m = f.find("formError")) c.formError = m->asBool();
  if (auto m = f.find("canRequestAds")) c.canRequestAds = m->asBool();
  if (auto m = f.find("latency")) c.latency = m->asSeconds();
}

// A remote value or app setting: what a configuration can hold.
void ExpectPlainValue(const JsonField& f) {
  // Null, arrays and objects end in the failure below. A caller that allows objects must test for
  // them first, as the remote values do.
  const auto& v = f.json();
  if (v.is_boolean() || v.is_string()) return;
  if (v.is_number()) {
    // Called for its check alone; the number it returns is not needed.
    f.asNumber(std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
    return;
  }
  f.fail("a boolean, number or string");
}

void ReadFirebase(const JsonField& f, Scenario::Firebase& fb) {
  f.onlyMembers({"dependencies", "fetch", "fetchLatency", "activate", "remote"});
  if (auto m = f.find("dependencies")) {
    fb.dependencies = m->asString();
    // Any other text is accepted as it stands, unlike `fetch` and `activate`, which take names
    // from a fixed list.
    if (fb.dependencies.empty()) m->fail("a dependency status name such as \"Available\"");
  }
  if (auto m = f.find("fetch")) fb.fetch = m->asOneOf({"success", "failure", "cancelled"});
  if (auto m = f.find("fetchLatency")) fb.fetchLatency = m->asSeconds();
  if (auto m = f.find("activate")) fb.activate = m->asOneOf({"success", "failure"});
  if (auto m = f.find("remote")) {
    m->expectObject("an object of remote keys and their values");
    for (auto it = m->json().begin(); it != m->json().end(); ++it) {
      const JsonField value(it.value(), m->memberPath(it.key()));
      // A configuration document may be given as an object; it is served as its JSON text.
      if (!value.json().is_object()) ExpectPlainValue(value);
      // Stored as JSON, not as text, so the value keeps its type; the ordered object keeps the
      // file's order.
      fb.remote[it.key()] = it.value();
    }
  }
}

// A payment is MAX's `revenue` or AdMob's `paidMicros` and `currency`: the other network's
// members would be ignored, so they are refused.
void ReadUnit(const JsonField& f, Scenario::AdUnit& u, bool admob) {
  if (admob) {
    f.onlyMembers({"fill", "loadLatency", "paidMicros", "currency", "networkName"});
  } else {
    f.onlyMembers({"fill", "loadLatency", "revenue", "networkName"});
  }
  // These members are optionals: one left out stays empty, which differs from an explicit false or
  // 0.
  if (auto m = f.find("fill")) u.fill = m->asBool();
  if (auto m = f.find("loadLatency")) u.loadLatency = m->asSeconds();
  if (auto m = f.find("revenue")) u.revenue = m->asNumber(0, 1e9);
  if (auto m = f.find("paidMicros")) {
    // Read as a whole number rather than through a double, which could not hold every value of
    // this range exactly.
    u.paidMicros = m->asInteger(0, std::numeric_limits<std::int64_t>::max());
  }
  if (auto m = f.find("currency")) u.currency = m->asString();
  if (auto m = f.find("networkName")) u.networkName = m->asString();
}

void ReadNetwork(const JsonField& f, Scenario::Network& n, bool admob) {
  f.onlyMembers({"initLatency", "fill", "loadLatency", "units"});
  if (auto m = f.find("initLatency")) n.initLatency = m->asSeconds();
  if (auto m = f.find("fill")) n.fill = m->asBool();
  if (auto m = f.find("loadLatency")) n.loadLatency = m->asSeconds();
  if (auto m = f.find("units")) {
    m->expectObject("an object of unit ids and their settings");
    for (auto it = m->json().begin(); it != m->json().end(); ++it) {
      const JsonField unit(it.value(), m->memberPath(it.key()));
      unit.expectObject();
      // Indexing creates the unit, so a unit given as {} is still listed, with nothing set. A
      // repeated id cannot reach this point: the parse has refused it.
      ReadUnit(unit, n.units[it.key()], admob);
    }
  }
}

void ReadAds(const JsonField& f, Scenario::Ads& a) {
  f.onlyMembers({"closeAfter", "earnReward", "paid"});
  if (auto m = f.find("closeAfter")) a.closeAfter = m->asSeconds();
  if (auto m = f.find("earnReward")) a.earnReward = m->asBool();
  if (auto m = f.find("paid")) a.paid = m->asBool();
}

void ReadByteBrew(const JsonField& f, Scenario::ByteBrew& b) {
  f.onlyMembers({"initialises", "initLatency", "remoteLatency"});
  if (auto m = f.find("initialises")) b.initialises = m->asBool();
  if (auto m = f.find("initLatency")) b.initLatency = m->asSeconds();
  if (auto m = f.find("remoteLatency")) b.remoteLatency = m->asSeconds();
}

void ReadAppsFlyer(const JsonField& f, Scenario::AppsFlyer& a) {
  f.onlyMembers({"requestStatusCode", "responseLatency", "conversionData", "conversionError"});
  // The span of HTTP status codes, from the 1xx to the 5xx class.
  if (auto m = f.find("requestStatusCode")) a.requestStatusCode = m->asInt(100, 599);
  if (auto m = f.find("responseLatency")) a.responseLatency = m->asSeconds();
  if (auto m = f.find("conversionData")) {
    // An object is handed to the listener as its JSON text.
    if (m->json().is_object()) {
      // Written without spacing, so {"a": 1} arrives as {"a":1}. Text given as a string is passed
      // on unchanged and is not checked to be JSON.
      a.conversionData = m->json().dump();
    } else if (m->json().is_string()) {
      a.conversionData = m->json().get<std::string>();
    } else {
      m->fail("a conversion data object or its text");
    }
  }
  if (auto m = f.find("conversionError")) {
    a.conversionError = m->asString();
    // An empty error text means that the conversion data arrives, so giving one explicitly would
    // ask for an error and get none.
    if (a.conversionError.empty()) m->fail("an error text");
  }
}

// "success" or the name of the error the store answers with.
std::string OutcomeName(const JsonField& f, const char* success) {
  // The message is built here so that a wrong type and a wrong name both tell the reader which
  // success word this field takes.
  const std::string expected = fmt::format("\"{}\" or an error name", success);
  if (!f.json().is_string()) f.fail(expected);
  const std::string name = f.json().get<std::string>();
  // With `success` as "restart", "restart" passes and "success" is refused; with "success" it
  // passes. Other non-empty text is taken as an error name without being checked against a list.
  if (name.empty() || (name == "success" && std::string_view(success) != "success")) {
    f.fail(expected);
  }
  return name;
}

void ReadReview(const JsonField& f, Scenario::Review& r) {
  f.onlyMembers({"requestFlow", "launch", "latency", "sheetSeconds"});
  if (auto m = f.find("requestFlow")) r.requestFlow = OutcomeName(*m, "success");
  if (auto m = f.find("launch")) r.launch = OutcomeName(*m, "success");
  if (auto m = f.find("latency")) r.latency = m->asSeconds();
  if (auto m = f.find("sheetSeconds")) r.sheetSeconds = m->asSeconds();
}

void ReadUpdate(const JsonField& f, Scenario::Update& u) {
  f.onlyMembers({"check", "available", "stalenessDays", "priority", "latency", "downloadSeconds",
                 "complete"});
  if (auto m = f.find("check")) u.check = OutcomeName(*m, "success");
  if (auto m = f.find("available")) u.available = m->asBool();
  if (auto m = f.find("stalenessDays")) u.stalenessDays = m->asInt(0, 36500);
  if (auto m = f.find("priority")) u.priority = m->asInt(0, 5);
  if (auto m = f.find("latency")) u.latency = m->asSeconds();
  if (auto m = f.find("downloadSeconds")) u.downloadSeconds = m->asSeconds();
  // A completion that succeeds restarts the app; "success" would not say so.
  if (auto m = f.find("complete")) u.complete = OutcomeName(*m, "restart");
}

void ReadPrefs(const JsonField& f, Scenario& s) {
  f.expectObject("an object of setting names and values");
  for (auto it = f.json().begin(); it != f.json().end(); ++it) {
    const JsonField value(it.value(), f.memberPath(it.key()));
    const auto& v = value.json();
    // The way a number is written picks the stored type: 1 becomes an integer and 1.0 a float.
    // 2147483648 is refused, not turned into a float, because it is still an integer in JSON.
    if (v.is_number_integer()) {
      s.prefs.emplace_back(it.key(), static_cast<std::int32_t>(
                                         value.asInt(std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max())));
    } else if (v.is_number_float()) {
      // The range is checked before the cast, since converting a double that a float cannot hold
      // is undefined. Digits beyond a float's precision are lost without an error.
      const double d =
          value.asNumber(std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
      s.prefs.emplace_back(it.key(), static_cast<float>(d));
    } else if (v.is_string()) {
      s.prefs.emplace_back(it.key(), v.get<std::string>());
    } else {
      value.fail("a 32-bit integer, a number or a string");
    }
  }
}

void ReadApp(const JsonField& f, Scenario& s) {
  f.expectObject("an object of app settings and their values");
  for (auto it = f.json().begin(); it != f.json().end(); ++it) {
    // Stricter than the remote values: an object is refused here as well.
    ExpectPlainValue(JsonField(it.value(), f.memberPath(it.key())));
    s.app[it.key()] = it.value();
  }
}

Scenario Read(const Json& root, const ActionReader::CallCheck& checkCall) {
  // The empty path makes top-level members appear in errors by their bare names, such as "fps".
  const JsonField top(root, "");
  top.expectObject("a scenario object");
  top.onlyMembers({"runFor", "fps", "seed", "app", "adsConfig", "prefs", "device", "consent",
                   "firebase", "networks", "ads", "bytebrew", "appsflyer", "review", "update",
                   "actions"});
  Scenario s;
  if (auto m = top.find("runFor")) s.runFor = m->asSeconds();
  if (auto m = top.find("fps")) s.fps = m->asInt(1, 1000);
  if (auto m = top.find("seed")) {
    // The upper bound, 4294967295, is what makes the cast lossless.
    s.seed = static_cast<std::uint32_t>(m->asInteger(0, std::numeric_limits<std::uint32_t>::max()));
  }
  if (auto m = top.find("app")) ReadApp(*m, s);
  if (auto m = top.find("adsConfig")) {
    // Either form ends as text. A string is kept as written and its content is not parsed here.
    if (m->json().is_string()) {
      s.adsConfig = m->json().get<std::string>();
    } else if (m->json().is_object()) {
      s.adsConfig = m->json().dump();
    } else {
      m->fail("an ads configuration object or its text");
    }
  }
  if (auto m = top.find("prefs")) ReadPrefs(*m, s);
  if (auto m = top.find("device")) ReadDevice(*m, s.device);
  if (auto m = top.find("consent")) ReadConsent(*m, s.consent);
  if (auto m = top.find("firebase")) ReadFirebase(*m, s.firebase);
  if (auto m = top.find("networks")) {
    m->onlyMembers({"admob", "max"});
    // The flag picks which payment members a unit may have: true for AdMob, false for MAX.
    if (auto n = m->find("admob")) ReadNetwork(*n, s.admob, true);
    if (auto n = m->find("max")) ReadNetwork(*n, s.max, false);
  }
  if (auto m = top.find("ads")) ReadAds(*m, s.ads);
  if (auto m = top.find("bytebrew")) ReadByteBrew(*m, s.bytebrew);
  if (auto m = top.find("appsflyer")) ReadAppsFlyer(*m, s.appsflyer);
  if (auto m = top.find("review")) ReadReview(*m, s.review);
  if (auto m = top.find("update")) ReadUpdate(*m, s.update);
  if (auto m = top.find("actions")) {
    m->expectArray("an array of actions");
    for (std::size_t i = 0; i < m->json().size(); ++i) {
      // Read in file order, before the sort, so the index in an error is the one the author of the
      // scenario can count to.
      s.actions.push_back(ActionReader::read(m->element(i), checkCall));
    }
    // Stable, so actions at the same time play in the order written: times 2, 1, 1 become the
    // second, the third and then the first action.
    std::stable_sort(s.actions.begin(), s.actions.end(),
                     [](const ScenarioAction& a, const ScenarioAction& b) { return a.at < b.at; });
  }
  return s;
}

// A name given twice in one object: the parser would keep the last value and drop the first
// without a word, which is as silent as a misspelt name. `field` is its path (actions[0].do).
struct DuplicateMember {
  std::string field;
};

// An object with more members than any scenario needs: refused before the JSON library's
// ordered objects, whose every insertion searches the members so far, grind through it.
struct TooManyMembers {
  std::string field;
};
// A limit for each single object, not for the document: 1000 members pass and the 1001st name is
// refused.
constexpr std::size_t kMaxMembers = 1000;

// A number beyond what a double holds, at `field` ("" when the scenario itself is one).
struct NumberOutOfRange {
  std::string field;
};

// Parses, refusing a name repeated within one object and an object of more than kMaxMembers.
Json ParseWithoutDuplicates(std::string_view text) {
  // The containers being read, outermost first: the names seen so far (an object) or the
  // number of elements read (an array).
  struct Open {
    // Decides which of the other members count: names and key for an object, elements for an
    // array.
    bool object = false;
    std::unordered_set<std::string> names;
    std::string key;
    std::size_t elements = 0;
  };
  std::vector<Open> open;
  // The path through the `depth` outermost containers being read ("" for none: the scenario
  // itself); through all of them it leads to the value being read (the member whose name came
  // last, or the next element).
  const auto pathThrough = [&open](std::size_t depth) {
    std::string field;
    // With "actions" as the outer key, 3 elements read and "do" as the inner key, depth 3 gives
    // "actions[3].do" and depth 2 gives "actions[3]".
    for (std::size_t i = 0; i < depth; ++i) {
      field += open[i].object ? (field.empty() ? "" : ".") + open[i].key
                              : "[" + std::to_string(open[i].elements) + "]";
    }
    return field;
  };
  // Moves the index on after a finished element, so it is also the zero-based index of the next
  // one. Values inside an object leave it alone, as they are found by key.
  const auto elementRead = [&open] {
    if (!open.empty() && !open.back().object) ++open.back().elements;
  };
  try {
    return Json::parse(text.begin(), text.end(), [&](int, Json::parse_event_t event, Json& parsed) {
      switch (event) {
        case Json::parse_event_t::object_start:
        case Json::parse_event_t::array_start:
          // The parent's index is not moved yet: while this container is being read, the path must
          // still point at it.
          open.push_back({event == Json::parse_event_t::object_start, {}, {}, 0});
          break;
        case Json::parse_event_t::object_end:
        case Json::parse_event_t::array_end:
          // Closed first, counted second: the finished container is an element of its parent, and
          // the other order would count it in itself.
          if (!open.empty()) open.pop_back();
          elementRead();
          break;
        case Json::parse_event_t::key: {
          std::string name = parsed.get<std::string>();
          // Leaves out the innermost object, whose `key` still holds the previous member. For a
          // second "do" in the first action this gives "actions[0]", and the name is added below.
          const std::string field = pathThrough(open.size() - 1);
          // Tested before the insertion, so the set never grows past the limit; a 1001st name is
          // reported as too many even if it is also a repeat.
          if (open.back().names.size() == kMaxMembers) {
            throw TooManyMembers{field.empty() ? "(the scenario)" : field};
          }
          if (!open.back().names.insert(name).second) {
            throw DuplicateMember{field + (field.empty() ? "" : ".") + name};
          }
          open.back().key = std::move(name);
          break;
        }
        case Json::parse_event_t::value:
          elementRead();
          break;
      }
      // True keeps the value; false would make the parser drop it from the result.
      return true;
    });
  } catch (const Json::out_of_range&) {
    // Thrown while the number is read, before its value is handed over.
    throw NumberOutOfRange{pathThrough(open.size())};
  }
}

// Leaves the scenario unset and fills in the error alone. The label leads, so the message shows
// which file it is about.
ScenarioLoader::Result Failure(const std::string& label, const std::string& text) {
  ScenarioLoader::Result r;
  r.error = label + ": " + text;
  // One line, whatever the input held.
  std::replace(r.error.begin(), r.error.end(), '\n', ' ');
  std::replace(r.error.begin(), r.error.end(), '\r', ' ');
  return r;
}

}  // namespace

ScenarioLoader::Result ScenarioLoader::parse(std::string_view text, const std::string& label,
                                             const ActionReader::CallCheck& checkCall) {
  try {
    // Done on the raw text, before the parser builds anything from it.
    if (!JsonDepthWithin(text, kMaxDepth)) {
      return Failure(label, fmt::format("nested deeper than {} levels (expected a scenario object)",
                                        kMaxDepth));
    }
    Json root;
    try {
      // An inner `try` of its own, so that parse failures get their own wording. The specific JSON
      // error has to be caught before `Json::exception`, its base, or the byte position would be
      // lost.
      root = ParseWithoutDuplicates(text);
    } catch (const DuplicateMember& d) {
      return Failure(label, d.field + ": given twice in one object (each name once)");
    } catch (const TooManyMembers& t) {
      return Failure(label, fmt::format("{}: more than {} members in one object (a scenario "
                                        "needs far fewer)",
                                        t.field, kMaxMembers));
    } catch (const Json::parse_error& e) {
      return Failure(label,
                     fmt::format("not JSON (byte {}): expected a JSON scenario object", e.byte));
    } catch (const NumberOutOfRange& n) {
      // No path means that the whole document is one number, so there is no field to name.
      if (n.field.empty()) {
        return Failure(label, "not JSON (a number out of range): expected a JSON scenario object");
      }
      return Failure(label, n.field + ": expected a number, got one beyond the range of a double");
    } catch (const Json::exception&) {
      return Failure(label, "not JSON: expected a JSON scenario object");
    }
    Result r;
    // A field error leaves from here by exception, so a half-filled scenario is never returned.
    r.scenario = Read(root, checkCall);
    return r;
  } catch (const ScenarioError& e) {
    // Caught ahead of `std::exception`, from which it derives, to keep the field. The result reads
    // like "run.json: fps: ..." or, for the scenario itself, has no field part.
    return Failure(label, (e.field().empty() ? "" : e.field() + ": ") + e.what());
  } catch (const std::exception& e) {
    return Failure(label, std::string("unusable scenario: ") + e.what());
  } catch (...) {
    return Failure(label, "unusable scenario");
  }
}

ScenarioLoader::Result ScenarioLoader::loadFile(const std::filesystem::path& file,
                                                const ActionReader::CallCheck& checkCall) {
  const std::string label = file.string();
  try {
    std::error_code ec;
    // Asked first because some platforms let a directory be opened as a file and fail only on
    // reading. If the question itself fails, the answer is false and the open below decides.
    if (std::filesystem::is_directory(file, ec)) return Failure(label, "cannot read: a directory");
    // Binary, so the bytes are not translated and the byte position in a parse error matches the
    // file.
    std::ifstream in(file, std::ios::binary);
    if (!in) return Failure(label, "cannot read the file");
    std::string text;
    char buffer[65536];
    // The last block is usually short: `read` then fails but `gcount` still holds its bytes. A
    // file of 70000 bytes gives 65536, then 4464, then 0, which ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
      text.append(buffer, static_cast<std::size_t>(in.gcount()));
      // Checked after each block, so a huge or endless input is given up at most one buffer past
      // the limit. A file of exactly the limit passes.
      if (text.size() > kMaxFileBytes) {
        return Failure(
            label, fmt::format("larger than {} bytes (expected a scenario file)", kMaxFileBytes));
      }
    }
    // Reaching the end also sets the fail state, so `bad` is what tells a real read error from a
    // normal end. An empty file gets through and is refused by the parse.
    if (in.bad()) return Failure(label, "cannot read the file");
    return parse(text, label, checkCall);
  } catch (const std::exception& e) {
    return Failure(label, std::string("cannot read the file: ") + e.what());
  }
}

}  // namespace app
