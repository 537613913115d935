#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/sim/SimAdErrors.h"
#include "platform/sim/SimAdUser.h"
#include "platform/sim/SimAdmob.h"
#include "platform/sim/SimEngine.h"
#include "platform/sim/SimMax.h"

namespace adsim_test {

// One thing seen by the app, with the device real time it was seen at.
struct Seen {
  std::string what;
  double t = 0;
};

// The app's side: a journal of events and focus changes.
class Journal {
 public:
  explicit Journal(sim::SimEngine& engine) : engine_(engine) {}
  void note(const std::string& what) { seen_.push_back({what, engine_.realTime()}); }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& s : seen_) out.push_back(s.what);
    return out;
  }
  // Time of the first entry named `what`, or -1.
  double timeOf(const std::string& what) const {
    for (const auto& s : seen_) {
      if (s.what == what) return s.t;
    }
    return -1;
  }
  int count(const std::string& what) const {
    int n = 0;
    for (const auto& s : seen_) n += s.what == what ? 1 : 0;
    return n;
  }
  void clear() { seen_.clear(); }

 private:
  sim::SimEngine& engine_;
  std::vector<Seen> seen_;
};

// Notes the app's focus hooks.
class FocusWatcher : public platform::Component {
 public:
  explicit FocusWatcher(Journal& journal) : journal_(journal) {}
  void onApplicationFocus(bool focus) override { journal_.note(focus ? "focus" : "blur"); }

 private:
  Journal& journal_;
};

// An engine, the shared user and both networks, with a focus watcher in the scene.
struct Bench {
  explicit Bench(sim::SimAdUserOptions userOptions = {}, sim::SimAdNetworkOptions admobOptions = {},
                 sim::SimAdNetworkOptions maxOptions = {})
      : journal(engine),
        user(engine, userOptions),
        admob(engine, user, admobOptions),
        max(engine, user, maxOptions) {
    engine.createObject("watcher").addComponent<FocusWatcher>(journal);
    engine.runFrame();
  }

  // The `ad` records' calls, in order.
  std::vector<std::string> adCalls() {
    std::vector<std::string> out;
    for (const auto& r : engine.trace().ofType("ad")) out.push_back(r["call"].get<std::string>());
    return out;
  }

  sim::SimEngine engine;
  Journal journal;
  sim::SimAdUser user;
  sim::SimAdmob admob;
  sim::SimMax max;
};

}  // namespace adsim_test
