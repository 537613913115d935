#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

// What a run's output files would overwrite that it must keep: the scenario it reads, each
// other, or the stored files of its data directory. Empty when nothing.
// `trace` and `report` are as on the command line ("" or "-" for standard output, "" for none).
// One output file: what it would overwrite of the scenario (none when empty) or the stored
// files; `what` names it in the message ("the trace").
std::string FindOverwrite(const char* what, const std::string& output,
                          const std::filesystem::path& scenario,
                          const std::optional<std::string>& dataDir);

// `summaryWanted`: the run prints its summary (no --quiet), which goes to standard output beside
// a trace file.
std::string FindOutputClash(const std::filesystem::path& scenario, const std::string& trace,
                            const std::string& report, const std::optional<std::string>& dataDir,
                            bool summaryWanted);

}  // namespace app
