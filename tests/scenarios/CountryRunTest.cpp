// The country lookup in a headless run, against a service on this machine that takes its time.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "../screens/CountryTestServer.h"
#include "../support/FileText.h"
#include "ScenarioRun.h"

namespace {

namespace fs = std::filesystem;

struct LookupRun {
  int status = -1;
  std::string trace;
};

LookupRun RunWithLookup(const std::string& baseUrl, const fs::path& dir, const std::string& name,
                        bool online = true) {
  const fs::path scenario = dir / (name + ".json");
  const fs::path trace = dir / (name + ".jsonl");
  std::ofstream(scenario) << nlohmann::json{{"runFor", 3},
                                            {"device", {{"online", online}}},
                                            {"app", {{"CountryLookupBaseUrl", baseUrl}}}}
                                 .dump();
  LookupRun run;
  run.status =
      RunProgram({GUNSIM_EXE, "run", scenario.string(), "--trace", trace.string(), "--quiet"});
  run.trace = test_support::FileText(trace);
  return run;
}

// Simulated time runs far ahead of the wall clock; a reply 0.3 s away must still be waited for,
// land on the frame after the request, and give the same trace on every run.
TEST(CountryRun, ASlowServiceIsWaitedForAndTheTraceDoesNotDependOnIt) {
  const fs::path dir = fs::temp_directory_path() / ("gunsim-country-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  CountryTestServer::Reply reply;
  reply.body = R"({"ip":"10.1.2.3","countryName":"Russian Federation"})";
  reply.delayMillis = 300;
  CountryTestServer server(reply);
  const LookupRun first = RunWithLookup(server.baseUrl(), dir, "first");
  const LookupRun second = RunWithLookup(server.baseUrl(), dir, "second");
  fs::remove_all(dir);
  ASSERT_EQ(first.status, 0);
  EXPECT_NE(first.trace.find(R"("type":"prefs","key":"IsRussia","value":1)"), std::string::npos)
      << first.trace;
  EXPECT_EQ(second.trace, first.trace);
  EXPECT_EQ(server.requestCount(), 2);
}

// The host's network is not the phone's: a phone without one gets no answer, stores nothing and
// asks again at its next launch.
TEST(CountryRun, APhoneWithoutANetworkAsksNothingAndStoresNothing) {
  const fs::path dir =
      fs::temp_directory_path() / ("gunsim-country-offline-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  CountryTestServer::Reply reply;
  reply.body = R"({"ip":"10.1.2.3","countryName":"Russian Federation"})";
  CountryTestServer server(reply);
  const LookupRun run = RunWithLookup(server.baseUrl(), dir, "offline", /*online=*/false);
  fs::remove_all(dir);
  ASSERT_EQ(run.status, 0);
  EXPECT_NE(run.trace.find("Checking Country First Time"), std::string::npos) << run.trace;
  EXPECT_NE(run.trace.find("Error: no network connection"), std::string::npos) << run.trace;
  EXPECT_EQ(run.trace.find(R"("key":"IsRussia")"), std::string::npos) << run.trace;
  EXPECT_EQ(run.trace.find(R"("key":"CountryName")"), std::string::npos) << run.trace;
  EXPECT_EQ(server.requestCount(), 0);
}

// Ctrl-C while the run waits for a service that does not answer: the run stops then, not after
// the request's own time limit (whose failure would be the next thing in the trace).
TEST(CountryRun, AnInterruptionEndsTheWaitForAServiceThatDoesNotAnswer) {
  const fs::path dir =
      fs::temp_directory_path() / ("gunsim-country-interrupt-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  CountryTestServer::Reply reply;
  reply.silent = true;
  CountryTestServer server(reply);
  const fs::path scenario = dir / "silent.json";
  const fs::path trace = dir / "silent.jsonl";
  std::ofstream(scenario) << nlohmann::json{{"runFor", 60},
                                            {"app", {{"CountryLookupBaseUrl", server.baseUrl()}}}}
                                 .dump();
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    execl(GUNSIM_EXE, GUNSIM_EXE, "run", scenario.c_str(), "--trace", trace.c_str(), "--quiet",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  for (int i = 0; i < 1000 && server.requestCount() == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(server.requestCount(), 1);
  ASSERT_EQ(kill(pid, SIGINT), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  const std::string text = test_support::FileText(trace);
  fs::remove_all(dir);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  EXPECT_NE(text.find("Checking Country First Time"), std::string::npos) << text;
  // The request is left unanswered: no failure of it, of any kind, reaches the app.
  EXPECT_EQ(text.find(R"("level":"error")"), std::string::npos) << text;
  EXPECT_EQ(text.find("Timeout was reached"), std::string::npos) << text;
}

}  // namespace
