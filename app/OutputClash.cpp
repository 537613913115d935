#include "app/OutputClash.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "app/DataDir.h"
#include "platform/sim/SqlitePrefs.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Absolute first: a relative name none of whose parts exists yet would stay relative, and never
// equal another spelling of itself ("./x", the full path).
fs::path Resolved(const fs::path& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec).lexically_normal();
  if (ec) return path.lexically_normal();
  fs::path resolved = fs::weakly_canonical(absolute, ec);
  if (ec) resolved = absolute;
  // "dir/" names the folder "dir": without this its files would not be found inside it.
  return resolved.has_filename() ? resolved : resolved.parent_path();
}

// Two names of one file: the same file when both exist (links, /dev/stdout), else the same
// resolved path.
bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec)) {
    const bool same = fs::equivalent(a, b, ec);
    if (!ec) return same;
  }
  return Resolved(a) == Resolved(b);
}

// A file the app keeps in the data directory, or a settings file moved aside there.
bool IsStoredFileOf(const fs::path& dataDir, const fs::path& output) {
  const fs::path resolved = Resolved(output);
  if (resolved.parent_path() != Resolved(dataDir)) return false;
  const std::string name = resolved.filename().string();
  const auto& own = DataDir::OwnFileNames();
  return name.rfind(sim::SqlitePrefs::kFileName, 0) == 0 ||
         std::find(own.begin(), own.end(), name) != own.end();
}

}  // namespace

std::string FindOverwrite(const char* what, const std::string& output, const fs::path& scenario,
                          const std::optional<std::string>& dataDir) {
  if (output.empty()) return {};
  if (!scenario.empty() && SameFile(output, scenario)) {
    return output + ": " + what + " would overwrite the scenario";
  }
  if (dataDir && IsStoredFileOf(*dataDir, output)) {
    return output + ": " + what + " would overwrite a stored file of the data directory";
  }
  return {};
}

std::string FindOutputClash(const fs::path& scenario, const std::string& trace,
                            const std::string& report, const std::optional<std::string>& dataDir,
                            bool summaryWanted) {
  const bool traceToFile = !trace.empty() && trace != "-";
  // Standard output carries the trace ("-") or, beside a trace file, the summary.
  std::error_code ec;
  const bool stdoutIsAFile = fs::exists("/dev/stdout", ec);
  const bool summaryToStdout = traceToFile && summaryWanted;
  if (summaryToStdout && stdoutIsAFile && SameFile(trace, "/dev/stdout")) {
    return trace +
           ": the trace and the summary would share standard output's file (use "
           "--trace - for the trace alone there, or --quiet)";
  }
  for (const auto& [what, path] : {std::pair{"the trace", traceToFile ? trace : std::string()},
                                   std::pair{"the report", report}}) {
    if (auto clash = FindOverwrite(what, path, scenario, dataDir); !clash.empty()) return clash;
  }
  if (!report.empty()) {
    if (traceToFile && SameFile(report, trace)) {
      return report + ": the report and the trace would be the same file";
    }
    if (stdoutIsAFile && SameFile(report, "/dev/stdout")) {
      if (!traceToFile)
        return report + ": the report would be written over the trace on standard output";
      if (summaryToStdout) {
        return report + ": the report would be written over the summary on standard output";
      }
    }
  }
  return {};
}

}  // namespace app
