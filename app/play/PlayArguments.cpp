/*
 * Turns the argument list into a PlayOptions or a single error line. Parse walks the list once,
 * moving the index past the values an option takes, and stops at the first thing it cannot use.
 * The options are filled in a local and handed over only at the end, so a failed or help result
 * never carries half-read ones. Of the files named, only a screenshot's folder is looked up here.
 */
#include "app/play/PlayArguments.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <set>

namespace app {

namespace {

// The whole text must be a number: '5s' leaves characters over and is refused, as is an empty
// text. 'inf' and 'nan' do parse, hence the finite check.
std::optional<double> Seconds(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0) return std::nullopt;
  return value;
}

}  // namespace

const char* PlayArguments::Usage() {
  return "gunsim play [--scenario FILE] [--screenshot T FILE]... [--exit-after T] [--landscape]\n"
         "            [--fixed-fps N] [--data-dir DIR]\n"
         "  --scenario FILE      take the device, services and actions of a scenario\n"
         "  --screenshot T FILE  save a PNG of the window T seconds after launch (repeatable)\n"
         "  --exit-after T       close the window T seconds after launch\n"
         "  --landscape          start in landscape, as when the scenario's phone is held so\n"
         "                       (L turns the window and the phone while playing)\n"
         "  --fixed-fps N        step the game 1/N s per drawn frame, not by the wall clock\n"
         "  --data-dir DIR       keep the stored settings in DIR between sessions (default:\n"
         "                       kept in memory for this session only)\n";
}

PlayArguments::Result PlayArguments::Parse(const std::vector<std::string>& args) {
  Result r;
  PlayOptions o;
  auto fail = [&r](std::string why) {
    r.error = "gunsim play: " + std::move(why);
    return r;
  };
  std::set<std::string> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // How many arguments follow this one; checked before a value is read, so the index stays
    // inside the list.
    const std::size_t left = args.size() - i - 1;
    if (a == "--help" || a == "-h") {
      r.help = true;
      return r;
    }
    // One value each: a second would silently win over the first.
    if ((a == "--scenario" || a == "--data-dir" || a == "--fixed-fps" || a == "--exit-after") &&
        !given.insert(a).second) {
      return fail(a + " is given twice");
    }
    if (a == "--landscape") {
      o.landscape = true;
    } else if (a == "--scenario") {
      if (left < 1) return fail("--scenario needs a FILE");
      // The index moves on to the value here, so args[i] is the FILE from now on. It is taken as
      // it stands, even if it looks like an option.
      if (args[++i].empty()) return fail("--scenario: the FILE is empty");
      o.scenario = args[i];
    } else if (a == "--data-dir") {
      if (left < 1) return fail("--data-dir needs a folder DIR");
      if (args[++i].empty()) return fail("--data-dir: the DIR is empty");
      o.dataDir = args[i];
    } else if (a == "--fixed-fps") {
      if (left < 1) return fail("--fixed-fps needs frames per second N");
      int fps = 0;
      const std::string& n = args[++i];
      auto [ptr, ec] = std::from_chars(n.data(), n.data() + n.size(), fps);
      // '30.5' stops at the point and a number too big for int sets ec; both are refused.
      if (ec != std::errc() || ptr != n.data() + n.size() || fps < 1 || fps > 1000) {
        return fail("--fixed-fps: '" + n + "' is not a whole number from 1 to 1000");
      }
      o.fixedFps = fps;
    } else if (a == "--exit-after") {
      if (left < 1) return fail("--exit-after needs a time T (seconds)");
      auto t = Seconds(args[++i]);
      if (!t) return fail("--exit-after: '" + args[i] + "' is not a time in seconds (0 or more)");
      o.exitAfter = *t;
    } else if (a == "--screenshot") {
      if (left < 2) return fail("--screenshot needs a time T and a FILE");
      auto t = Seconds(args[i + 1]);
      if (!t) {
        return fail("--screenshot: '" + args[i + 1] + "' is not a time in seconds (0 or more)");
      }
      const std::string& file = args[i + 2];
      if (file.empty()) return fail("--screenshot: the FILE is empty");
      const std::filesystem::path parent = std::filesystem::path(file).parent_path();
      std::error_code ec;
      // With an error code this does not throw: a folder that cannot be looked up counts as
      // missing. A bare file name has no parent and skips the test.
      if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) {
        return fail("--screenshot: " + file + ": the folder does not exist");
      }
      o.screenshots.push_back({*t, file});
      i += 2;
    } else {
      return fail("unknown argument '" + a + "'");
    }
  }
  // The session walks the pictures with one index that only moves forward, so they must be in
  // order of time; equal times keep the order they were given in.
  std::stable_sort(o.screenshots.begin(), o.screenshots.end(),
                   [](const auto& x, const auto& y) { return x.at < y.at; });
  r.options = std::move(o);
  return r;
}

}  // namespace app
