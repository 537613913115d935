#include "app/config/ConfigCheckCommand.h"

#include <ostream>

#include "app/TerminalText.h"
#include "app/config/ConfigCheck.h"
#include "app/config/ConfigJsonReport.h"
#include "app/config/ConfigTextReport.h"

namespace app {

int ConfigCheckCommand::execute(const Request& request, std::istream& in, std::ostream& out,
                                std::ostream& err) {
  constexpr const char* kName = "gunsim config check";
  if (!request.extras.empty()) {
    err << kName << ": unknown option or extra argument: " << TerminalValue(request.extras.front())
        << '\n';
    return kUnusableArguments;
  }
  if (request.file.empty()) {
    err << kName << ": FILE is required (or - for standard input)\n";
    return kUnusableArguments;
  }
  std::string problem;
  const auto text = DocumentInput::read(request.file, in, request.cap, problem);
  const std::string source = request.file == "-" ? "standard input" : request.file;
  if (!text) {
    err << kName << ": " << TerminalValue(source) << ": " << TerminalValue(problem) << '\n';
    return kUnusableArguments;
  }

  const ConfigReport report = ConfigCheck::check(*text);
  if (request.json) {
    // Replace, not throw, should a file name not be UTF-8.
    out << ConfigJsonReport::build(report, source)
               .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
        << '\n';
  } else {
    ConfigTextReport::print(report, source, out);
  }
  // A verdict nobody could read is no verdict: a full disk or a closed pipe is not "no errors".
  out.flush();
  if (!out) {
    err << kName << ": standard output: writing the report failed\n";
    return kUnusableArguments;
  }
  return report.errors() == 0 ? kNoErrors : kErrors;
}

}  // namespace app
