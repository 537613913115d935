/*
 * Carries one run from request to exit code, going through checks that write nothing before it
 * opens any output. The scenario, the output clashes and the settings are settled first, then come
 * the data directory, the report file and the trace file. During the run the observer hands each
 * trace record to the summary and, if wanted, the report page. Afterwards the trace is flushed and
 * checked, the report committed and the summary printed, in that order. A failed step writes one
 * message to `err` and returns, so later steps never happen.
 */
#include "app/RunCommand.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <ostream>

#include "app/AppServices.h"
#include "app/DataDir.h"
#include "app/FacadeCall.h"
#include "app/GunsimApp.h"
#include "app/OutputClash.h"
#include "app/RunSummary.h"
#include "app/ScenarioLoader.h"
#include "app/TerminalText.h"
#include "app/report/AtomicFile.h"
#include "app/report/RunReport.h"
#include "platform/sim/SimEngine.h"

namespace app {

int RunCommand::execute(const Request& request, std::ostream& out, std::ostream& err) {
  // Nothing is created before the scenario is known to be usable.
  auto loaded = ScenarioLoader::loadFile(request.scenario, FacadeCall::CheckArguments);
  if (!loaded.ok()) {
    err << loaded.error << '\n';
    return kUnusableScenario;
  }

  // Must come before the trace file is opened: that open truncates, so a trace naming the scenario
  // would empty it.
  const std::string clash = FindOutputClash(request.scenario, request.trace, request.report,
                                            request.dataDir, !request.quiet);
  if (!clash.empty()) {
    err << "gunsim: " << TerminalValue(clash) << '\n';
    return kFailed;
  }

  std::string problem;
  bool installFault = false;
  auto settings = AppServices::ReadSettings(*loaded.scenario, request.assetsDir, request.scenario,
                                            problem, &installFault);
  if (!settings) {
    // A broken install is not the scenario's fault.
    err << (installFault ? "gunsim: " : "") << problem << '\n';
    return installFault ? kFailed : kUnusableScenario;
  }

  auto dataDir =
      request.dataDir ? DataDir::open(*request.dataDir, problem) : DataDir::makeTemporary(problem);
  if (!dataDir) {
    err << "gunsim: " << TerminalValue(problem) << '\n';
    return kFailed;
  }

  // Before the trace file is touched: a report that cannot be written stops the run unharmed.
  auto reportFile =
      request.report.empty() ? std::nullopt : AtomicFile::create(request.report, problem);
  if (!request.report.empty() && !reportFile) {
    err << "gunsim: " << TerminalValue(request.report)
        << ": cannot write the report: " << TerminalValue(problem) << '\n';
    return kFailed;
  }

  // An absent trace name and "-" mean the same here. The trace then fills `out`, which is why the
  // summary is left out further down.
  const bool toStdout = request.trace.empty() || request.trace == "-";
  std::ofstream file;
  if (!toStdout) {
    // Truncates what an earlier run left. `errno` is read straight after the failed open, before
    // another call can change it.
    file.open(request.trace, std::ios::binary | std::ios::trunc);
    if (!file) {
      err << "gunsim: " << TerminalValue(request.trace)
          << ": cannot write the trace file: " << std::strerror(errno) << '\n';
      return kFailed;
    }
  }
  std::ostream& traceOut = toStdout ? out : file;

  RunSummary summary;
  // Declared outside the `try` and after `reportFile`: it outlives the app that feeds it and is
  // destroyed before the stream it was given.
  std::optional<RunReport> report;
  if (reportFile) report.emplace(reportFile->stream(), request.scenario, *loaded.scenario);
  try {
    GunsimApp::Setup setup;
    setup.dataDir = dataDir->path();
    setup.assetsDir = request.assetsDir;
    setup.traceSink = &traceOut;
    // Captures by reference, so `summary` and `report` must stay declared before the app is built.
    setup.observer = [&summary, &report](const sim::TraceRecord& r) {
      summary.add(r);
      if (report) report->add(r);
    };
    setup.keepRecords = false;
    setup.settings = std::move(settings);
    setup.waitForWebReplies = true;
    setup.interrupted = request.interrupted;
    GunsimApp app(*loaded.scenario, std::move(setup));
    // The facade reads this at launch; a page of a later run in one data directory starts there.
    if (report) report->storedLifetimeValue(app.engine().prefs().getFloat("userLevelLTV", 0));
    app.run();
    if (app.wasInterrupted()) {
      // Detached while the app still exists, so its destruction can no longer write to the trace.
      // Returning here also skips the report's commit.
      app.engine().trace().setSink(nullptr);
      traceOut.flush();
      err << "gunsim: interrupted at " << app.engine().realTime() << " s of device time\n";
      return kFailed;
    }
    // Stored settings this run did not keep make it no success (its summary would claim them).
    if (const auto lost = DataDir::LostWrites(app.engine().prefs())) {
      app.engine().trace().setSink(nullptr);
      traceOut.flush();
      err << "gunsim: " << TerminalValue(lost->file.string())
          << ": the run's stored settings could not all be written (first: "
          << TerminalValue(lost->why) << ")\n";
      return kFailed;
    }
    if (const auto lost = app.lostCacheWrites()) {
      app.engine().trace().setSink(nullptr);
      traceOut.flush();
      err << "gunsim: " << TerminalValue(lost->file.string())
          << ": the run's remote configuration cache could not be written (first: "
          << TerminalValue(lost->why) << ")\n";
      return kFailed;
    }
    // Replaces the time and frame of the last record: with a last record at 29.5 s and an end at
    // 30 s, the summary says 30.
    summary.setEnd(app.engine().endTime(), app.engine().trace().frame());
    summary.setActionsNotReached(app.actionsNotReached());
    if (report) report->finish(app.engine().endTime(), app.engine().trace().frame());
    app.engine().trace().setSink(nullptr);
  } catch (const std::exception& e) {
    // The app is already destroyed when this handler runs; what the trace received up to the
    // failure is still pushed out.
    traceOut.flush();
    err << "gunsim: the run failed: " << TerminalValue(e.what()) << '\n';
    return kFailed;
  }

  // A full disk may show only when buffered bytes leave, so the state is tested after the flush.
  // Stream errors stick, so an earlier failed write is caught here too.
  traceOut.flush();
  if (!traceOut) {
    err << "gunsim: " << (toStdout ? std::string("standard output") : TerminalValue(request.trace))
        << ": writing the trace failed\n";
    return kFailed;
  }
  // Reached only once the trace is known to be written. If printing the summary fails later, the
  // exit code is 1 but the report stays committed.
  if (reportFile && !reportFile->commit(problem)) {
    err << "gunsim: " << TerminalValue(request.report)
        << ": cannot write the report: " << TerminalValue(problem) << '\n';
    return kFailed;
  }
  if (!toStdout && !request.quiet) {
    summary.print(out);
    out.flush();
    if (!out) {
      err << "gunsim: standard output: writing the summary failed\n";
      return kFailed;
    }
  }
  return kCompleted;
}

}  // namespace app
