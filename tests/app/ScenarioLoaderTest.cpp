/*
 * Feeds scenario texts to ScenarioLoader and compares what comes back, either an error matched
 * word for word or a Scenario whose fields are read one by one. Two parameterized suites share
 * BadScenario as their row type: one parses with the loader's own rules, the other adds
 * FacadeCall::CheckArguments and then parses the same text again without it. The other tests cover
 * limits, defaults, value types, the order of actions and refusals that need checks of their own,
 * and one compares the action names with the documentation. The tests look at ok() first, because
 * the scenario is there to read only after success.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/ActionReader.h"
#include "app/FacadeCall.h"
#include "app/ScenarioLoader.h"
#include "platform/sim/SimAppUpdateOptions.h"
#include "platform/sim/SimAttributionOptions.h"
#include "platform/sim/SimReviewOptions.h"
#include "platform/sim/SimSecondAnalyticsOptions.h"

namespace app {
namespace {

// One row of a refusal table. Both suites below compare the error in full, so a change to a
// message, a range or a list of member names in the loader has to be made in the rows as well.
struct BadScenario {
  // An owning string, because some rows build their text at run time from ManyPrefs, while the
  // others convert from a literal.
  std::string text;
  // The whole message, including the "s.json: " in front, which is the source name the tests pass
  // to parse.
  const char* error;
};

// A scenario whose "prefs" has `count` members.
std::string ManyPrefs(int count) {
  // This opening is 11 characters long and the closing braces are 2. The row for too many members
  // at the top level relies on both: substr(11, size - 13) cuts them off and leaves the bare
  // member list, so a change to the spacing here breaks that row.
  std::string text = "{\"prefs\": {";
  // The names k0, k1, k2 and so on differ from each other, so the refusal of repeated names cannot
  // be what stops a large object. A count of 2 gives {"prefs": {"k0": 1, "k1": 1}}.
  for (int i = 0; i < count; ++i) text += (i == 0 ? "\"k" : ", \"k") + std::to_string(i) + "\": 1";
  return text + "}}";
}

// Holds no state; it exists to give the table its own suite name and to hand each row to the test
// through GetParam().
class ScenarioLoaderRefuses : public testing::TestWithParam<BadScenario> {};

// Parses without an argument check, so the rows exercise the loader's own rules. Comparing for
// equality rather than searching for a part also pins which problem is reported when a text has
// more than one.
TEST_P(ScenarioLoaderRefuses, WithOneLineNamingTheFieldAndTheExpectation) {
  const auto result = ScenarioLoader::parse(GetParam().text, "s.json");
  // Stops the case here if the text was accepted, since comparing the error of a success would
  // only add a confusing second failure.
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error, GetParam().error);
}

// The accepted side of the member limit: 1000 is allowed, and the table below has 1001 refused.
// The size is checked too, so a loader that cut the object short without an error would fail.
TEST(ScenarioLoader, TakesAnObjectOfAsManyMembersAsAllowed) {
  const auto result = ScenarioLoader::parse(ManyPrefs(1000), "s.json");
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.scenario->prefs.size(), 1000u);
}

// Several rows hold two faults and so fix the order of the checks. {"at": -1e999} also lacks "do",
// but the number out of range is named. The row with [2] and 3 among the actions reports the
// repeated "at" in actions[3], so repeats are found before the kinds of the entries are checked,
// and each entry counts towards the index. The 1001 members at the top have unknown names, yet
// their number is reported. Byte positions count from 1: in {"runFor": 5,} the closing brace is
// byte 14.
INSTANTIATE_TEST_SUITE_P(
    BadScenarios, ScenarioLoaderRefuses,
    testing::Values(
        BadScenario{"", "s.json: not JSON (byte 1): expected a JSON scenario object"},
        BadScenario{"{\"runFor\": 5,}",
                    "s.json: not JSON (byte 14): expected a JSON scenario object"},
        BadScenario{"[]", "s.json: expected a scenario object, got an array"},
        // A number no double holds is named where it stands.
        BadScenario{"1e400",
                    "s.json: not JSON (a number out of range): expected a JSON scenario "
                    "object"},
        BadScenario{"{\"runFor\": 1e400}",
                    "s.json: runFor: expected a number, got one beyond the range of a double"},
        BadScenario{"{\"actions\": [{\"at\": 1, \"do\": \"back\"}, {\"at\": -1e999}]}",
                    "s.json: actions[1].at: expected a number, got one beyond the range of a "
                    "double"},
        BadScenario{"{\"app\": {\"x\": [1, [2, 1e309]]}}",
                    "s.json: app.x[1][1]: expected a number, got one beyond the range of a double"},
        // The parser would keep the last of two values and drop the first without a word.
        BadScenario{"{\"runFor\": 1, \"runFor\": 2}",
                    "s.json: runFor: given twice in one object (each name once)"},
        BadScenario{"{\"actions\": [{\"at\": 1, \"do\": \"tapGun\", \"do\": \"back\"}]}",
                    "s.json: actions[0].do: given twice in one object (each name once)"},
        BadScenario{"{\"prefs\": {\"a\": 1, \"b\": {\"a\": 1}, \"b\": 2}}",
                    "s.json: prefs.b: given twice in one object (each name once)"},
        BadScenario{"{\"actions\": [{\"at\": 1, \"do\": \"back\"}, [2], 3, "
                    "{\"at\": 2, \"do\": \"back\", \"at\": 3}]}",
                    "s.json: actions[3].at: given twice in one object (each name once)"},
        // The same members at the top.
        BadScenario{"{" + ManyPrefs(1001).substr(11, ManyPrefs(1001).size() - 13) + "}",
                    "s.json: (the scenario): more than 1000 members in one object (a scenario "
                    "needs far fewer)"},
        BadScenario{ManyPrefs(1001),
                    "s.json: prefs: more than 1000 members in one object (a scenario needs far "
                    "fewer)"},
        BadScenario{"{\"runfor\": 5}",
                    "s.json: runfor: unknown member (expected one of \"runFor\", \"fps\", "
                    "\"seed\", \"app\", \"adsConfig\", \"prefs\", \"device\", \"consent\", "
                    "\"firebase\", \"networks\", \"ads\", \"bytebrew\", \"appsflyer\", "
                    "\"review\", \"update\" or \"actions\")"},
        BadScenario{"{\"runFor\": -1}",
                    "s.json: runFor: expected a number from 0 to 86400, got -1"},
        BadScenario{"{\"runFor\": \"30\"}",
                    "s.json: runFor: expected a number from 0 to 86400, got \"30\""},
        BadScenario{"{\"fps\": 0}", "s.json: fps: expected an integer from 1 to 1000, got 0"},
        BadScenario{"{\"fps\": 59.5}", "s.json: fps: expected an integer from 1 to 1000, got 59.5"},
        BadScenario{"{\"seed\": -1}",
                    "s.json: seed: expected an integer from 0 to 4294967295, got -1"},
        BadScenario{"{\"app\": {\"EnableByteBrew\": [true]}}",
                    "s.json: app.EnableByteBrew: expected a boolean, number or string, got an "
                    "array"},
        BadScenario{"{\"adsConfig\": 5}",
                    "s.json: adsConfig: expected an ads configuration object or its text, got 5"},
        BadScenario{"{\"prefs\": {\"BackgroundID\": true}}",
                    "s.json: prefs.BackgroundID: expected a 32-bit integer, a number or a string, "
                    "got true"},
        BadScenario{"{\"prefs\": {\"n\": 3000000000}}",
                    "s.json: prefs.n: expected an integer from -2147483648 to 2147483647, got "
                    "3000000000"},
        BadScenario{"{\"device\": {\"utcStart\": \"yesterday\"}}",
                    "s.json: device.utcStart: expected an ISO 8601 time such as "
                    "\"2026-01-01T00:00:00Z\", got \"yesterday\""},
        BadScenario{"{\"device\": {\"utcStart\": \"2026-02-30T00:00:00Z\"}}",
                    "s.json: device.utcStart: expected an ISO 8601 time such as "
                    "\"2026-01-01T00:00:00Z\", got \"2026-02-30T00:00:00Z\""},
        BadScenario{"{\"device\": {\"orientation\": \"sideways\"}}",
                    "s.json: device.orientation: expected \"portrait\", \"portraitUpsideDown\", "
                    "\"landscapeLeft\" or \"landscapeRight\", got \"sideways\""},
        BadScenario{"{\"device\": {\"online\": 1}}",
                    "s.json: device.online: expected true or false, got 1"},
        BadScenario{"{\"consent\": {\"latency\": -0.1}}",
                    "s.json: consent.latency: expected a number from 0 to 86400, got -0.1"},
        BadScenario{"{\"firebase\": {\"fetch\": \"maybe\"}}",
                    "s.json: firebase.fetch: expected \"success\", \"failure\" or \"cancelled\", "
                    "got \"maybe\""},
        BadScenario{"{\"networks\": {\"unity\": {}}}",
                    "s.json: networks.unity: unknown member (expected one of \"admob\" or "
                    "\"max\")"},
        BadScenario{"{\"networks\": {\"admob\": {\"units\": {\"u1\": {\"fill\": \"yes\"}}}}}",
                    "s.json: networks.admob.units.u1.fill: expected true or false, got \"yes\""},
        // A payment setting of the other network would be ignored.
        BadScenario{"{\"networks\": {\"admob\": {\"units\": {\"u1\": {\"revenue\": 0.5}}}}}",
                    "s.json: networks.admob.units.u1.revenue: unknown member (expected one of "
                    "\"fill\", \"loadLatency\", \"paidMicros\", \"currency\" or "
                    "\"networkName\")"},
        BadScenario{"{\"networks\": {\"max\": {\"units\": {\"u1\": {\"currency\": \"EUR\"}}}}}",
                    "s.json: networks.max.units.u1.currency: unknown member (expected one of "
                    "\"fill\", \"loadLatency\", \"revenue\" or \"networkName\")"},
        BadScenario{"{\"ads\": {\"closeAfter\": -3}}",
                    "s.json: ads.closeAfter: expected a number from 0 to 86400, got -3"},
        BadScenario{"{\"bytebrew\": {\"initialises\": \"no\"}}",
                    "s.json: bytebrew.initialises: expected true or false, got \"no\""},
        BadScenario{"{\"bytebrew\": {\"latency\": 1}}",
                    "s.json: bytebrew.latency: unknown member (expected one of \"initialises\", "
                    "\"initLatency\" or \"remoteLatency\")"},
        BadScenario{"{\"bytebrew\": {\"remoteLatency\": -1}}",
                    "s.json: bytebrew.remoteLatency: expected a number from 0 to 86400, got -1"},
        BadScenario{"{\"appsflyer\": {\"requestStatusCode\": 700}}",
                    "s.json: appsflyer.requestStatusCode: expected an integer from 100 to 599, got "
                    "700"},
        BadScenario{"{\"appsflyer\": {\"conversionData\": 5}}",
                    "s.json: appsflyer.conversionData: expected a conversion data object or its "
                    "text, got 5"},
        BadScenario{"{\"appsflyer\": {\"conversionError\": \"\"}}",
                    "s.json: appsflyer.conversionError: expected an error text, got \"\""},
        BadScenario{"{\"review\": {\"launch\": false}}",
                    "s.json: review.launch: expected \"success\" or an error name, got false"},
        BadScenario{"{\"review\": {\"requestFlow\": \"\"}}",
                    "s.json: review.requestFlow: expected \"success\" or an error name, got \"\""},
        BadScenario{"{\"review\": {\"sheetSeconds\": -2}}",
                    "s.json: review.sheetSeconds: expected a number from 0 to 86400, got -2"},
        BadScenario{"{\"update\": {\"complete\": \"success\"}}",
                    "s.json: update.complete: expected \"restart\" or an error name, got "
                    "\"success\""},
        BadScenario{"{\"update\": {\"available\": 1}}",
                    "s.json: update.available: expected true or false, got 1"},
        BadScenario{"{\"update\": {\"priority\": 6}}",
                    "s.json: update.priority: expected an integer from 0 to 5, got 6"},
        BadScenario{"{\"update\": {\"stalenessDays\": 1.5}}",
                    "s.json: update.stalenessDays: expected an integer from 0 to 36500, got 1.5"},
        BadScenario{"{\"update\": {\"restart\": true}}",
                    "s.json: update.restart: unknown member (expected one of \"check\", "
                    "\"available\", \"stalenessDays\", \"priority\", \"latency\", "
                    "\"downloadSeconds\" or \"complete\")"},
        BadScenario{"{\"actions\": {}}",
                    "s.json: actions: expected an array of actions, got an object"},
        BadScenario{"{\"actions\": [5]}",
                    "s.json: actions[0]: expected an action object {\"at\": seconds, \"do\": "
                    "name, ...}, got 5"},
        BadScenario{"{\"actions\": [{\"do\": \"back\"}]}",
                    "s.json: actions[0].at: missing (it is required here)"},
        BadScenario{"{\"actions\": [{\"at\": 1, \"do\": \"back\"}, {\"at\": -0.5, \"do\": "
                    "\"back\"}]}",
                    "s.json: actions[1].at: expected a number from 0 to 86400, got -0.5"},
        BadScenario{"{\"actions\": [{\"at\": 1, \"do\": \"fire\"}]}",
                    "s.json: actions[0].do: unknown action \"fire\" (expected an action name such "
                    "as \"tapGun\", \"pointerDown\" or \"back\"; see docs/SCENARIOS.md)"},
        BadScenario{"{\"actions\": [{\"at\": 1, \"do\": \"tapGun\"}]}",
                    "s.json: actions[0].gun: missing (it is required here)"},
        BadScenario{"{\"actions\": [{\"at\": 1, \"do\": \"tapGun\", \"gun\": \"3\"}]}",
                    "s.json: actions[0].gun: expected an integer from -2147483648 to 2147483647, "
                    "got \"3\""},
        BadScenario{"{\"actions\": [{\"at\": 1, \"do\": \"back\", \"gun\": 3}]}",
                    "s.json: actions[0].gun: unknown member (expected one of \"at\" or \"do\")"},
        BadScenario{"{\"actions\": [{\"at\": 1, \"do\": \"tapSkin\", \"skin\": \"E\"}]}",
                    "s.json: actions[0].skin: expected \"A\", \"B\", \"C\" or \"D\", got \"E\""},
        BadScenario{"{\"actions\": [{\"at\": 1, \"do\": \"settingsButton\", \"index\": 4}]}",
                    "s.json: actions[0].index: expected an integer from 0 to 3, got 4"},
        BadScenario{"{\"actions\": [{\"at\": 1, \"do\": \"fireMode\", \"mode\": \"semi\"}]}",
                    "s.json: actions[0].mode: expected \"single\", \"auto\" or \"burst\", got "
                    "\"semi\""},
        BadScenario{"{\"actions\": [{\"at\": 1, \"do\": \"focus\", \"value\": \"false\"}]}",
                    "s.json: actions[0].value: expected true or false, got \"false\""},
        BadScenario{"{\"actions\": [{\"at\": 1, \"do\": \"shake\", \"g\": -2}]}",
                    "s.json: actions[0].g: expected a number from 0 to 1000, got -2"},
        BadScenario{"{\"actions\": [{\"at\": 1, \"do\": \"call\"}]}",
                    "s.json: actions[0].method: missing (it is required here)"},
        BadScenario{"{\"actions\": [{\"at\": 1, \"do\": \"call\", \"method\": \"m\", \"a\": [1]}]}",
                    "s.json: actions[0].a: expected a boolean, number or string argument, got an "
                    "array"},
        BadScenario{"{\"actions\": [{\"at\": 1, \"do\": \"rateStar\", \"stars\": 6}]}",
                    "s.json: actions[0].stars: expected an integer from 1 to 5, got 6"}));

// With the runner's check, a facade method it knows takes exactly its parameters, each of its
// type; another method name passes (the run plays it as "notAvailable").
class ScenarioLoaderRefusesCalls : public testing::TestWithParam<BadScenario> {};

// Each row is parsed twice. The first parse must fail with the check passed in; the second,
// without it, must succeed, which proves that the refusal comes from the check and not from the
// loader's own rules. A row whose text the loader refuses by itself therefore belongs in the table
// above.
TEST_P(ScenarioLoaderRefusesCalls, WithOneLineNamingTheArgument) {
  // The check is handed in as an argument, so the loader takes its knowledge of facade methods
  // from the caller instead of holding it.
  const auto result = ScenarioLoader::parse(GetParam().text, "s.json", FacadeCall::CheckArguments);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error, GetParam().error);
  // Without the check the reader takes any argument of the right kind.
  EXPECT_TRUE(ScenarioLoader::parse(GetParam().text, "s.json").ok());
}

// The rows cover an argument of the wrong kind, an integer too large for 32 bits, a name outside
// its set, an absent argument and a misspelt one. The last row has "evenName" in place of
// "eventName", and the error names the unknown member and lists what is accepted, which points at
// the typo better than a complaint about an absent argument would.
INSTANTIATE_TEST_SUITE_P(
    BadCalls, ScenarioLoaderRefusesCalls,
    testing::Values(
        BadScenario{
            "{\"actions\": [{\"at\": 1, \"do\": \"call\", \"method\": \"ShowRateUsDialog\", "
            "\"currentGameLevel\": \"3\"}]}",
            "s.json: actions[0].currentGameLevel: expected a 32-bit integer, got \"3\""},
        BadScenario{
            "{\"actions\": [{\"at\": 1, \"do\": \"call\", \"method\": \"ShowRateUsDialog\", "
            "\"currentGameLevel\": 3000000000}]}",
            "s.json: actions[0].currentGameLevel: expected a 32-bit integer, got "
            "3000000000"},
        BadScenario{
            "{\"actions\": [{\"at\": 1, \"do\": \"call\", \"method\": "
            "\"logLevelProgression\", \"levelStatus\": \"Started\", \"levelType\": "
            "\"Classic\", \"LevelNumber\": 1, \"levelFailReason\": \"NotApplicable\"}]}",
            "s.json: actions[0].levelStatus: expected a level status name, got \"Started\""},
        BadScenario{"{\"actions\": [{\"at\": 1, \"do\": \"call\", \"method\": "
                    "\"logLevelProgression\", \"levelStatus\": \"LevelStart\", \"levelType\": "
                    "\"Classic\", \"levelFailReason\": \"NotApplicable\"}]}",
                    "s.json: actions[0].LevelNumber: missing (it is required here)"},
        BadScenario{
            "{\"actions\": [{\"at\": 1, \"do\": \"call\", \"method\": \"setAdBreakCallBack\", "
            "\"runOnlyOnce\": \"yes\"}]}",
            "s.json: actions[0].runOnlyOnce: expected true or false, got \"yes\""},
        BadScenario{"{\"actions\": [{\"at\": 1, \"do\": \"call\", \"method\": \"logEvent\", "
                    "\"evenName\": \"x\"}]}",
                    "s.json: actions[0].evenName: unknown member (expected one of \"at\", \"do\", "
                    "\"method\" or \"eventName\")"}));

// Guards against a check that is too strict. The actions are a call with a text argument, one with
// an integer, one with no argument at all, and a method the check does not know, whose argument
// "anything" must be left alone.
TEST(ScenarioLoader, TheCallCheckPassesFittingArgumentsAndUnknownMethods) {
  // The actions share one time and one text, so a single wrong refusal fails the test, and the
  // index in the printed error tells which call it was.
  constexpr const char* kText = R"({"actions": [
      {"at": 1, "do": "call", "method": "logEvent", "eventName": "x"},
      {"at": 1, "do": "call", "method": "ShowRateUsDialog", "currentGameLevel": 3},
      {"at": 1, "do": "call", "method": "hideBanner"},
      {"at": 1, "do": "call", "method": "someFutureOperation", "anything": 1}]})";
  const auto result = ScenarioLoader::parse(kText, "s.json", FacadeCall::CheckArguments);
  ASSERT_TRUE(result.ok()) << result.error;
  // Success alone would not show an action that was dropped, for example the unknown method, so
  // the number of actions is compared too.
  EXPECT_EQ(result.scenario->actions.size(), 4u);
}

// Nesting has its own limit of 64 levels, and the error gives no field path, unlike those for a
// bad value inside a known member.
TEST(ScenarioLoader, RefusesNestingBeyondItsLimitBeforeParsing) {
  // The brackets balance and the text is valid JSON, so depth is the one thing that can make it
  // unparseable here. The outer object and 200 arrays make 201 levels, far past the limit; the
  // exact boundary at 64 is not tested.
  const std::string deep = "{\"app\":" + std::string(200, '[') + std::string(200, ']') + "}";
  const auto result = ScenarioLoader::parse(deep, "s.json");
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error, "s.json: nested deeper than 64 levels (expected a scenario object)");
}

// An unknown action is quoted in its error, so text from the input ends up in the message. The C++
// literal a\\nb reaches the parser as the JSON escape \n and is decoded to a real line break,
// which must be escaped again before it is printed.
TEST(ScenarioLoader, KeepsTheErrorOnOneLineWhateverTheInputHolds) {
  const auto result =
      ScenarioLoader::parse("{\"actions\":[{\"at\":1,\"do\":\"a\\nb\"}]}", "s.json");
  ASSERT_FALSE(result.ok());
  // Looks for a raw line break rather than comparing the whole text, so the way it is escaped may
  // change without breaking the test.
  EXPECT_EQ(result.error.find('\n'), std::string::npos);
  // Makes sure the error is still about the action name; a different error with no line break in
  // it would pass the check above.
  EXPECT_NE(result.error.find("actions[0].do"), std::string::npos);
}

// loadFile puts the path where parse puts its source name, so both kinds of error start the same
// way. The test depends on this path not existing on the machine.
TEST(ScenarioLoader, NamesTheFileItCannotRead) {
  const auto result = ScenarioLoader::loadFile("/nonexistent/gunsim/scenario.json");
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error, "/nonexistent/gunsim/scenario.json: cannot read the file");
}

// One entry of every action the runner documents, with the arguments it takes.
const char* const kEveryAction[] = {
    R"({"at":0,"do":"tapGun","gun":3})",
    R"({"at":0,"do":"tapSkin","skin":"B"})",
    R"({"at":0,"do":"pointerDown"})",
    R"({"at":0,"do":"pointerUp"})",
    R"({"at":0,"do":"back"})",
    R"({"at":0,"do":"settingsButton","index":2})",
    R"({"at":0,"do":"fireMode","mode":"burst"})",
    R"({"at":0,"do":"shakeToggle","on":true})",
    R"({"at":0,"do":"acceleration","x":0.5,"y":-1,"z":0})",
    R"({"at":0,"do":"shake"})",
    R"({"at":0,"do":"shake","g":3})",
    R"({"at":0,"do":"selectBackground","id":2})",
    R"({"at":0,"do":"openBackgrounds"})",
    R"({"at":0,"do":"toggleAddon"})",
    R"({"at":0,"do":"toggleButtons"})",
    R"({"at":0,"do":"gunsInfo","open":true})",
    R"({"at":0,"do":"setAddon","id":1})",
    R"({"at":0,"do":"removeAddon"})",
    R"({"at":0,"do":"focus","value":false})",
    R"({"at":0,"do":"online","value":true})",
    R"({"at":0,"do":"adClose"})",
    R"({"at":0,"do":"adClick"})",
    R"({"at":0,"do":"adReward"})",
    R"({"at":0,"do":"bannerClick","format":"mrec"})",
    R"({"at":0,"do":"call","method":"showRewardedVideoAds","placeHolderName":"Reward"})",
    R"({"at":0,"do":"rateStar","stars":4})",
    R"({"at":0,"do":"rateSubmit"})",
    R"({"at":0,"do":"rateClose"})",
    R"({"at":0,"do":"noInternetRetry"})",
    R"({"at":0,"do":"noInternetQuit"})",
    R"({"at":0,"do":"attStatus","status":3})",
};

// Each entry is parsed in a scenario of its own, so that one refused action does not hide the
// others. The list has "shake" both with and without "g", because that argument may be left out.
// No argument check is passed, so the "call" entry is held to the loader's rules alone.
TEST(ScenarioLoader, AcceptsEveryActionOfTheContract) {
  for (const char* action : kEveryAction) {
    const auto result = ScenarioLoader::parse(std::string("{\"actions\":[") + action + "]}", "s");
    // EXPECT rather than ASSERT lets the loop go on after a failure, so one run lists all refused
    // actions together with their errors.
    EXPECT_TRUE(result.ok()) << action << ": " << result.error;
  }
}

// Sets values that mostly differ from the defaults, so that a member which is accepted but never
// stored shows up in the checks below. Fields without a check here are covered only as far as
// being accepted.
TEST(ScenarioLoader, AcceptsEveryMemberOfTheContract) {
  const auto result = ScenarioLoader::parse(R"({
    "runFor": 12.5, "fps": 30, "seed": 7,
    "app": {"EnableByteBrew": false, "MainMenuSceneName": "MainMenu"},
    "adsConfig": {"Configs": {}},
    "prefs": {"BackgroundID": 2, "volume": 0.5, "CountryName": "France"},
    "device": {"online": false, "orientation": "landscapeLeft",
               "utcStart": "2026-03-01T12:00:00+01:00", "utcOffsetMinutes": 60},
    "consent": {"updateError": true, "formError": false, "canRequestAds": false, "latency": 1},
    "firebase": {"dependencies": "UnavailableOther", "fetch": "failure", "fetchLatency": 2,
                 "activate": "failure", "remote": {"AdsConfig": {"Configs": {}}, "n": 1}},
    "networks": {"admob": {"initLatency": 1, "fill": false, "loadLatency": 2,
                           "units": {"u": {"fill": true, "loadLatency": 1, "paidMicros": 1500,
                                           "currency": "EUR", "networkName": "x"}}},
                 "max": {"units": {"m": {"revenue": 0.01}}}},
    "ads": {"closeAfter": 5, "earnReward": false, "paid": false},
    "bytebrew": {"initialises": false, "initLatency": 1, "remoteLatency": 2},
    "appsflyer": {"requestStatusCode": 503, "responseLatency": 1,
                  "conversionData": {"af_status": "Non-organic", "media_source": "x"},
                  "conversionError": "timeout"},
    "review": {"requestFlow": "PLAY_STORE_NOT_FOUND", "launch": "INTERNAL_ERROR", "latency": 1,
               "sheetSeconds": 0},
    "update": {"check": "success", "available": true, "stalenessDays": 4, "priority": 3,
               "latency": 1, "downloadSeconds": 2, "complete": "ERROR_DOWNLOAD_NOT_PRESENT"},
    "actions": []
  })",
                                            "s");
  // ASSERT leaves the test on failure, so the dereference that follows never touches a scenario
  // that was not produced. The reference points into result, which has to stay alive as long as it
  // is used.
  ASSERT_TRUE(result.ok()) << result.error;
  const Scenario& s = *result.scenario;
  EXPECT_EQ(s.runFor, 12.5);
  EXPECT_EQ(s.fps, 30);
  EXPECT_EQ(s.seed, 7u);
  EXPECT_FALSE(s.device.online);
  // The +01:00 in the text is applied when the start is turned into milliseconds: 12:00 local
  // becomes 11:00 UTC.
  EXPECT_EQ(s.device.utcStartMillis, 1772362800000LL);  // 11:00 UTC
  // This comes from the member of the same name and not from the +01:00 in utcStart; the two just
  // happen to agree on an hour here.
  EXPECT_EQ(s.device.utcOffsetMinutes, 60);
  ASSERT_EQ(s.prefs.size(), 3u);
  // Preferences are reached by position, so file order has to be kept. Sorting by name would put
  // CountryName at index 1, and reading it as a float below would throw.
  EXPECT_EQ(s.prefs[0].first, "BackgroundID");
  // The JSON value decides the stored type: a whole number becomes a 32-bit integer, a number with
  // a fraction a float and text a string. std::get throws when the variant holds another type, so
  // these lines check the type as well as the value.
  EXPECT_EQ(std::get<std::int32_t>(s.prefs[0].second), 2);
  EXPECT_EQ(std::get<float>(s.prefs[1].second), 0.5f);
  EXPECT_EQ(std::get<std::string>(s.prefs[2].second), "France");
  // The unit "u" sets its own fill to true, so this also shows that a unit's setting does not
  // overwrite that of its network.
  EXPECT_FALSE(s.admob.fill);
  EXPECT_EQ(s.admob.units.at("u").paidMicros, 1500);
  // The two networks state payments differently: admob units take paidMicros and a currency, max
  // units take revenue. The refusal table has a row for each used with the wrong network.
  EXPECT_EQ(s.max.units.at("m").revenue, 0.01);
  EXPECT_FALSE(s.bytebrew.initialises);
  EXPECT_EQ(s.bytebrew.remoteLatency, 2);
  EXPECT_EQ(s.appsflyer.requestStatusCode, 503);
  // The object is kept as JSON text, written out again without the spaces of the input. Anything
  // that compares this field has to expect the compact form.
  EXPECT_EQ(s.appsflyer.conversionData, R"({"af_status":"Non-organic","media_source":"x"})");
  EXPECT_EQ(s.appsflyer.conversionError, "timeout");
  EXPECT_EQ(s.review.requestFlow, "PLAY_STORE_NOT_FOUND");
  EXPECT_EQ(s.review.launch, "INTERNAL_ERROR");
  // Zero is a valid length and must not be taken as "not given", which would bring the default
  // back.
  EXPECT_EQ(s.review.sheetSeconds, 0);
  EXPECT_TRUE(s.update.available);
  EXPECT_EQ(s.update.stalenessDays, 4);
  EXPECT_EQ(s.update.priority, 3);
  EXPECT_EQ(s.update.downloadSeconds, 2);
  EXPECT_EQ(s.update.complete, "ERROR_DOWNLOAD_NOT_PRESENT");
}

// A scenario without the service members gets the simulated services as they behave on their
// own, so every trace of a scenario that does not name them stays as it was. Only the update
// differs: the store offers no newer version unless the scenario says so.
// What the runner contract promises for an empty scenario, written out as documented.
// The ends of a documented range are inside it.
TEST(ScenarioLoader, TakesTheEndsOfTheDocumentedRanges) {
  // 1440 minutes is a full day, so the offset may reach 24 hours in either direction, both ends
  // included.
  for (const int offset : {-1440, 1440}) {
    // Adds the offset to any failure message in this pass, since the two passes share the same
    // source lines. A failed ASSERT below still ends the whole test, so the second offset is then
    // not tried.
    SCOPED_TRACE(offset);
    const auto result = ScenarioLoader::parse(
        "{\"device\": {\"utcOffsetMinutes\": " + std::to_string(offset) + "}}", "s.json");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.scenario->device.utcOffsetMinutes, offset);
  }
}

// The expected values are written as literals instead of being read from a default Scenario, so
// that changing a default in the code fails here until the promise is changed on purpose.
TEST(ScenarioLoader, AnEmptyScenarioHasTheDocumentedDefaults) {
  const auto result = ScenarioLoader::parse("{}", "s");
  ASSERT_TRUE(result.ok()) << result.error;
  const Scenario& s = *result.scenario;
  EXPECT_EQ(s.runFor, 30);
  EXPECT_EQ(s.fps, 60);
  EXPECT_EQ(s.seed, 1u);
  EXPECT_TRUE(s.device.online);
  EXPECT_EQ(s.device.orientation, "portrait");
  // The start time is kept as text besides the milliseconds checked in the test above, and this
  // compares the text form.
  EXPECT_EQ(s.device.utcStart, "2026-01-01T00:00:00Z");
  EXPECT_EQ(s.device.utcOffsetMinutes, 0);
  EXPECT_FALSE(s.consent.updateError);
  EXPECT_FALSE(s.consent.formError);
  EXPECT_TRUE(s.consent.canRequestAds);
  EXPECT_EQ(s.consent.latency, 0.2);
  EXPECT_EQ(s.firebase.dependencies, "Available");
  EXPECT_EQ(s.firebase.fetch, "success");
  EXPECT_EQ(s.firebase.fetchLatency, 0.5);
  EXPECT_EQ(s.firebase.activate, "success");
  // Both networks have the same defaults. The braced list needs both pointers to have one type, so
  // admob and max must stay the same struct for this loop to compile.
  for (const auto* network : {&s.admob, &s.max}) {
    EXPECT_EQ(network->initLatency, 0.3);
    EXPECT_TRUE(network->fill);
    EXPECT_EQ(network->loadLatency, 0.5);
  }
  EXPECT_EQ(s.ads.closeAfter, 3);
  EXPECT_TRUE(s.ads.earnReward);
  EXPECT_TRUE(s.ads.paid);
}

// Here the expected values are read from default-constructed option structs, so a changed default
// in a simulated service must be matched by the scenario, while this test needs no edit.
TEST(ScenarioLoader, ServiceMembersDefaultToTheSimulatedServicesOwnBehaviour) {
  const auto result = ScenarioLoader::parse("{}", "s");
  ASSERT_TRUE(result.ok()) << result.error;
  const Scenario& s = *result.scenario;
  const sim::SimSecondAnalyticsOptions byteBrew;
  EXPECT_EQ(s.bytebrew.initialises, byteBrew.initialises);
  EXPECT_EQ(s.bytebrew.initLatency, byteBrew.initLatency);
  EXPECT_EQ(s.bytebrew.remoteLatency, byteBrew.remoteLatency);
  const sim::SimAttributionOptions appsFlyer;
  EXPECT_EQ(s.appsflyer.requestStatusCode, appsFlyer.requestStatusCode);
  EXPECT_EQ(s.appsflyer.responseLatency, appsFlyer.responseLatency);
  EXPECT_EQ(s.appsflyer.conversionData, appsFlyer.conversionData);
  EXPECT_EQ(s.appsflyer.conversionError, appsFlyer.conversionError);
  const sim::SimReviewOptions review;
  EXPECT_EQ(s.review.requestFlow, review.requestFlow);
  EXPECT_EQ(s.review.launch, review.launch);
  EXPECT_EQ(s.review.latency, review.latency);
  EXPECT_EQ(s.review.sheetSeconds, review.sheetSeconds);
  const sim::SimAppUpdateOptions update;
  EXPECT_EQ(s.update.check, update.check);
  // Compared with a literal and not with update.available, because this default belongs to the
  // scenario and may differ from that of the simulated service.
  EXPECT_FALSE(s.update.available);
  EXPECT_EQ(s.update.stalenessDays, update.stalenessDays);
  EXPECT_EQ(s.update.priority, update.priority);
  EXPECT_EQ(s.update.latency, update.latency);
  EXPECT_EQ(s.update.downloadSeconds, update.downloadSeconds);
  // Also a literal, so it stays fixed even if the default in the options struct changes.
  EXPECT_EQ(s.update.complete, "restart");
}

// The sort has to be stable. Times 2, 1, 2, 1, 0.5 become 0.5, 1, 1, 2, 2, and within each equal
// pair the entry written first is played first, so a script can rely on the order of its lines for
// steps at the same moment.
TEST(ScenarioLoader, PlaysActionsInOrderOfTimeKeepingFileOrderForEqualTimes) {
  const auto result = ScenarioLoader::parse(R"({"actions": [
    {"at": 2, "do": "back"},
    {"at": 1, "do": "tapGun", "gun": 1},
    {"at": 2, "do": "pointerDown"},
    {"at": 1, "do": "tapGun", "gun": 2},
    {"at": 0.5, "do": "pointerUp"}
  ]})",
                                            "s");
  ASSERT_TRUE(result.ok()) << result.error;
  std::vector<std::string> order;
  for (const auto& a : result.scenario->actions) {
    // The gun number is added for tapGun because both of those entries have the same name; without
    // it, swapping guns 1 and 2 would go unnoticed.
    order.push_back(a.name + (a.kind == ActionKind::TapGun ? std::to_string(a.gun) : ""));
  }
  EXPECT_EQ(order,
            (std::vector<std::string>{"pointerUp", "tapGun1", "tapGun2", "back", "pointerDown"}));
}

// Works in one direction: a name the reader knows but the document lacks fails, while a documented
// name the reader does not know passes. Adding an action therefore means adding it to the document
// too.
TEST(ScenarioLoader, DocumentsEveryActionItKnows) {
  std::ifstream doc(std::string(GUNSIM_SOURCE_DIR) + "/docs/SCENARIOS.md");
  // Stops at once if the file cannot be opened, as otherwise each name would be reported as
  // undocumented and bury the real cause.
  ASSERT_TRUE(doc) << "docs/SCENARIOS.md is missing";
  std::stringstream text;
  text << doc.rdbuf();
  for (auto name : ActionReader::names()) {
    // The backticks are part of the search, so a name must stand as a complete code word. Without
    // them "shake" would be found inside "shakeToggle" and count as documented.
    EXPECT_NE(text.str().find("`" + std::string(name) + "`"), std::string::npos)
        << name << " is not in docs/SCENARIOS.md";
  }
}

}  // namespace
}  // namespace app
