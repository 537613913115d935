/*
 * Writes a ConfigReport to a stream as text: the findings and their totals first, then, when the
 * report holds a derived configuration, the flags, launch, formats and Configs blocks in that
 * order. The print method drives it and the helpers above only format. Without a derived
 * configuration it ends after one sentence, chosen by whether the reader accepted the document.
 */
#include "app/config/ConfigTextReport.h"

#include <fmt/format.h>

#include <ostream>

#include "app/TerminalText.h"

namespace app {
namespace {

std::string yesNo(bool v) {
  return v ? "yes" : "no";
}

// Adds a plain "s" for any count but 1 (0 gives "0 errors", 1 gives "1 error"), so it suits only
// words with a regular plural.
std::string plural(int n, const char* word) {
  return fmt::format("{} {}{}", n, word, n == 1 ? "" : "s");
}

void findings(const ConfigReport& report, const std::string& rawSource, std::ostream& out) {
  // The document's own names (sections, keys, values quoted in messages) and the file's name
  // reach the terminal with their control characters escaped, line breaks too.
  const std::string source = TerminalValue(rawSource);
  for (const auto& f : report.findings) {
    // A finding without a path loses the separator too and reads "source: error: message".
    out << source << ": " << (f.isError() ? "error" : "warning") << ": "
        << (f.path.empty() ? "" : TerminalValue(f.path) + ": ") << TerminalValue(f.message) << '\n';
  }
  out << source << ": " << plural(report.errors(), "error") << ", "
      << plural(report.warnings(), "warning") << '\n';
}

void flags(const DerivedConfig& d, std::ostream& out) {
  out << "\nNetwork flags\n";
  for (const auto& [name, value] : d.flags.named()) {
    out << fmt::format("  {:<18} {}\n", name, value ? "true" : "false");
  }
}

void launch(const DerivedConfig& d, std::ostream& out) {
  out << "\nLaunch\n";
  if (!d.launch.triggered) {
    out << "  \"OpenAds\" is null: the launch starts no network\n";
    return;
  }
  std::string started;
  if (d.launch.admob) started = "Google AdMob";
  // The std::string wrapper makes the + join text instead of adding pointers. With both networks
  // the line reads "Google AdMob, AppLovin MAX"; with MAX alone no comma appears.
  if (d.launch.max) started += std::string(started.empty() ? "" : ", ") + "AppLovin MAX";
  out << fmt::format("  controller {}\n  starts     {}\n", d.launch.controller, started);
}

void formats(const DerivedConfig& d, std::ostream& out) {
  out << "\nFormats\n";
  // These widths must match those of the rows below or the headings drift. They are minimums: a
  // longer value is not cut but pushes the rest of its row to the right.
  out << fmt::format("  {:<14} {:<13} {:<14} {:<8} {:<28} {:<22} {}\n", "section", "format",
                     "read from", "enabled", "network", "from session", "double ads");
  for (const auto& r : d.formats) {
    if (r.servedFrom.empty()) {
      out << fmt::format("  {:<14} {:<13} none: the app's lookup finds no section\n", r.section,
                         r.format);
      continue;
    }
    // An empty optional prints "-", which keeps "the app reads no such value" apart from a plain
    // "no".
    out << fmt::format("  {:<14} {:<13} {:<14} {:<8} {:<28} {:<22} {}\n", r.section, r.format,
                       r.servedFrom, r.enabled ? yesNo(*r.enabled) : "-",
                       fmt::format("{} {}", r.network, r.networkName), r.fromSession,
                       r.doubleAds ? yesNo(*r.doubleAds) : "-");
  }
}

void configs(const DerivedConfig& d, std::ostream& out) {
  out << "\nConfigs settings as the facade receives them (* the member's default)\n";
  if (!d.configsApplied) {
    out << "  \"Configs\" or its \"Config\" record is null: none are applied, the facade "
           "keeps its own values\n";
    return;
  }
  for (const auto& s : d.configs) {
    out << fmt::format("  {:<25} {:<42} {}{}\n", s.key, s.target, s.value,
                       s.fromDocument ? "" : " *");
  }
}

}  // namespace

void ConfigTextReport::print(const ConfigReport& report, const std::string& source,
                             std::ostream& out) {
  findings(report, source, out);
  // A missing derived configuration has two meanings, told apart by accepted. Both early returns
  // must stay ahead of the dereferences below.
  if (!report.derived && report.accepted) {
    out << "\nThe app's reader takes this document; it is too big for this check to show what "
           "the app derives from it.\n";
    return;
  }
  if (!report.derived) {
    out << "\nThe app's reader refuses this document: as the local file the app has no ads "
           "configuration; as a remote value the local one stays in force.\n";
    return;
  }
  flags(*report.derived, out);
  launch(*report.derived, out);
  formats(*report.derived, out);
  configs(*report.derived, out);
}

}  // namespace app
