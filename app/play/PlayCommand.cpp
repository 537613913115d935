/*
 * Runs the checks that need no window, then builds and runs a PlaySession and passes on its
 * status. The order is arguments, scenario, output clashes, data directory, session; the first
 * failure prints its reason to err and returns, so no window opens before the checks pass.
 */
#include "app/play/PlayCommand.h"

#include <ostream>

#include "app/AppServices.h"
#include "app/DataDir.h"
#include "app/FacadeCall.h"
#include "app/OutputClash.h"
#include "app/ScenarioLoader.h"
#include "app/play/PlayArguments.h"
#include "app/play/PlaySession.h"

namespace app {

int PlayCommand::execute(const std::vector<std::string>& args,
                         const std::filesystem::path& assetsDir, std::ostream& out,
                         std::ostream& err, std::function<bool()> interrupted) {
  auto parsed = PlayArguments::Parse(args);
  if (parsed.help) {
    out << PlayArguments::Usage();
    return 0;
  }
  if (!parsed.options) {
    err << parsed.error << '\n' << PlayArguments::Usage();
    return kUnusable;
  }
  // Stays at its defaults when no scenario was named.
  Scenario scenario;
  if (parsed.options->scenario) {
    auto loaded = ScenarioLoader::loadFile(*parsed.options->scenario, FacadeCall::CheckArguments);
    if (!loaded.ok()) {
      err << loaded.error << '\n';
      return kUnusable;
    }
    scenario = *loaded.scenario;
    // Its `app` settings too, before any window opens: a bad one is the scenario's fault (2), as
    // for gunsim run, a broken install is not (1).
    std::string problem;
    bool installFault = false;
    if (!AppServices::ReadSettings(scenario, assetsDir, *parsed.options->scenario, problem,
                                   &installFault)) {
      err << (installFault ? "gunsim play: " : "") << problem << '\n';
      return installFault ? 1 : kUnusable;
    }
  }
  // A reference into parsed, whose options are moved into the session below; it must not be read
  // after that.
  const PlayOptions& options = *parsed.options;
  for (const auto& shot : options.screenshots) {
    const std::string clash =
        FindOverwrite("the screenshot", shot.file, options.scenario.value_or(""), options.dataDir);
    if (!clash.empty()) {
      err << "gunsim play: " << clash << '\n';
      return 1;
    }
  }
  // Held for the whole session: its lock keeps another launch out of the same directory.
  std::string problem;
  // Declared outside the try block so that the lock outlives the session.
  const std::optional<DataDir> dataDir =
      options.dataDir ? DataDir::open(*options.dataDir, problem) : std::optional<DataDir>{};
  if (options.dataDir && !dataDir) {
    err << "gunsim play: " << problem << '\n';
    return 1;
  }
  // Turns an exception from building or running the session into one error line and status 1.
  try {
    PlaySession session(std::move(scenario), std::move(*parsed.options), assetsDir,
                        std::move(interrupted));
    return session.run(out, err);
  } catch (const std::exception& e) {
    err << "gunsim play: " << e.what() << '\n';
    return 1;
  }
}

}  // namespace app
