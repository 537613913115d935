#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

// What a run's output files would overwrite that it must keep: the scenario it reads, each
// other, or the stored files of its data directory. Empty when nothing.
// `trace` and `report` are as on the command line ("" or "-" for standard output, "" for none).
std::string FindOutputClash(const std::filesystem::path& scenario, const std::string& trace,
                            const std::string& report, const std::optional<std::string>& dataDir);

}  // namespace app
