#include "app/Cli.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <ostream>
#include <string_view>

#include "app/RunCommand.h"
#include "app/TerminalText.h"
#include "app/config/ConfigCheckCommand.h"

namespace app {

int Cli::main(int argc, const char* const* argv, const std::filesystem::path& assetsDir,
              std::ostream& out, std::ostream& err, const PlayEntry& playEntry,
              std::function<bool()> interrupted) {
  CLI::App cli{"gunsim: a gun-firing simulator on a simulated phone", "gunsim"};
  cli.require_subcommand(1);

  RunCommand::Request request;
  request.assetsDir = assetsDir;
  request.interrupted = std::move(interrupted);
  std::string dataDir;
  CLI::App* run = cli.add_subcommand(
      "run", "Play a scenario headless on the simulated device and write its trace");
  run->add_option("scenario", request.scenario, "The scenario file (JSON)")->required();
  CLI::Option* traceOption =
      run->add_option("--trace", request.trace,
                      "Write the trace (JSON Lines) to FILE; '-' or absent: standard output");
  CLI::Option* dataDirOption = run->add_option(
      "--data-dir", dataDir,
      "Keep the stored settings in DIR between runs (default: a fresh temporary directory)");
  run->add_flag("--quiet", request.quiet, "No summary on standard output");
  CLI::Option* reportOption = run->add_option(
      "--report", request.report,
      "Also write a self-contained HTML page of the run (timeline and totals) to FILE");

  CLI::App* play = cli.add_subcommand("play", "Play the game in a desktop window");
  // The window front end reads its own arguments (bad ones are exit 2, like a bad scenario),
  // --help too: it prints the play usage, which this parser does not know.
  play->prefix_command();
  play->set_help_flag();

  ConfigCheckCommand::Request check;
  CLI::App* config = cli.add_subcommand("config", "Tools for the ads configuration");
  config->require_subcommand(1);
  CLI::App* configCheck = config->add_subcommand(
      "check", "Check an ads configuration and show what the app derives from it");
  configCheck->add_option("file", check.file, "The document (JSON); '-': standard input");
  configCheck->add_flag("--json", check.json, "The report as one JSON object");
  // Bad arguments here are exit 2, which the command decides itself.
  configCheck->allow_extras();

  // A word the parser takes for no command at all: named as what it is.
  if (argc > 1 && argv[1][0] != '-') {
    const std::string_view command = argv[1];
    if (command != "run" && command != "play" && command != "config") {
      err << "gunsim: unknown command '" << TerminalValue(command)
          << "' (run, play or config; --help lists them)\n";
      return RunCommand::kFailed;
    }
    if (command == "config" && argc > 2 && argv[2][0] != '-' &&
        std::string_view(argv[2]) != "check") {
      err << "gunsim config: unknown tool '" << TerminalValue(argv[2]) << "' (check)\n";
      return ConfigCheckCommand::kUnusableArguments;
    }
  }
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int status = cli.exit(e, out, err);
    if (status == 0) return RunCommand::kCompleted;
    // For the config tools 1 means errors in the document: arguments they cannot use are 2.
    if (argc > 1 && std::string_view(argv[1]) == "config") {
      return ConfigCheckCommand::kUnusableArguments;
    }
    return RunCommand::kFailed;
  }

  if (run->parsed()) {
    if (request.scenario.empty()) {
      err << "gunsim: run: the scenario's file name is empty\n";
      return RunCommand::kUnusableScenario;
    }
    if (dataDirOption->count() > 0) request.dataDir = dataDir;
    // An empty name (an unset variable in a script) would quietly mean standard output.
    if (traceOption->count() > 0 && request.trace.empty()) {
      err << "gunsim: --trace: no file named ('-' for standard output)\n";
      return RunCommand::kFailed;
    }
    // An empty name would mean no page, silently.
    if (reportOption->count() > 0 && request.report.empty()) {
      err << "gunsim: --report: no file named\n";
      return RunCommand::kFailed;
    }
    // "-" is standard output for the trace; the page is always a file, never one named "-".
    if (request.report == "-") {
      err << "gunsim: --report: the page goes to a file; name it (\"./-\" for a file named -)\n";
      return RunCommand::kFailed;
    }
    return RunCommand::execute(request, out, err);
  }
  if (configCheck->parsed()) {
    check.extras = configCheck->remaining();
    return ConfigCheckCommand::execute(check, std::cin, out, err);
  }
  if (play->parsed() && playEntry) return playEntry(play->remaining(), out, err);
  err << "gunsim play: built without SDL2; use `gunsim run SCENARIO.json`\n";
  return kNoWindow;
}

}  // namespace app
