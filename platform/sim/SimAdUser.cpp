/*
 * Plays the person in front of the phone: it holds at most one full-screen ad and a table of
 * registered views, and turns simulated taps into the callbacks the networks handed in. present()
 * just stores the ad; a scheduled appear() then covers the app and may schedule the automatic
 * close. Both timed steps carry the show's serial, so one left over from an ad that has ended does
 * nothing. Views are ranked by a stamp that grows with viewShown().
 */
#include "platform/sim/SimAdUser.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/sim/SimEngine.h"

namespace sim {

SimAdUser::SimAdUser(SimEngine& engine, SimAdUserOptions options)
    : engine_(engine), options_(options) {}

// The stored option stays as given, so timing code must ask here: -1 gives 3, 0 stays 0, and
// infinity passes through for appear() to handle.
double SimAdUser::closeAfter() const {
  const double c = options_.closeAfter;
  return !std::isnan(c) && c >= 0 ? c : 3.0;
}

bool SimAdUser::present(Presentation presentation) {
  if (current_) return false;
  const std::uint64_t serial = nextSerial_++;
  current_ = Showing{std::move(presentation), serial, false};
  // An input of the next tick, also when the show came from an input of this one: the focus
  // change must not run inside the network call.
  engine_.schedule(engine_.nextTickInputTime(), [this, serial] { appear(serial); });
  return true;
}

void SimAdUser::appear(std::uint64_t serial) {
  if (!current_ || current_->serial != serial) return;
  current_->covering = true;
  engine_.coverApp(true);
  const double after = closeAfter();
  if (std::isinf(after)) return;
  engine_.schedule(engine_.realTime() + after, [this, serial] {
    // The user may have closed this ad already and another may be up by now; without the serial
    // check the old timer would close the newer one.
    if (!current_ || current_->serial != serial) return;
    userClose();
  });
}

std::optional<SimAdUser::ShownAd> SimAdUser::fullScreenAd() const {
  if (!current_) return std::nullopt;
  const Presentation& p = current_->presentation;
  return ShownAd{p.network, p.format, p.unit, p.rewarded, current_->rewardGiven, p.reward};
}

std::vector<SimAdUser::ShownView> SimAdUser::visibleViews() const {
  std::vector<const ViewEntry*> shown;
  for (const auto& [id, entry] : views_) {
    if (entry.view.visible && entry.view.visible()) shown.push_back(&entry);
  }
  // Views not yet passed to viewShown() share stamp 0; the stable sort keeps them in id order,
  // ahead of the stamped ones.
  std::stable_sort(shown.begin(), shown.end(), [](const ViewEntry* a, const ViewEntry* b) {
    return a->shownStamp < b->shownStamp;
  });
  std::vector<ShownView> out;
  out.reserve(shown.size());
  for (const ViewEntry* e : shown) {
    const View& v = e->view;
    out.push_back(ShownView{v.network, v.format, v.unit, v.across, v.down, v.width, v.height});
  }
  return out;
}

bool SimAdUser::userClose() {
  if (!current_) return false;
  const Presentation& p = current_->presentation;
  // p refers into current_, which close() empties, so the trace has to come first.
  traceAct("userClose", p.network, p.format, p.unit);
  close();
  return true;
}

void SimAdUser::close() {
  // Must run before the move below, since grantReward() works on current_.
  if (options_.earnReward) grantReward();
  Showing ended = std::move(*current_);
  // Emptied before onClose runs, so a callback that presents the next ad is not refused.
  current_.reset();
  if (ended.covering) engine_.coverApp(false);
  if (ended.presentation.onClose) ended.presentation.onClose();
}

void SimAdUser::grantReward() {
  // A reward is given once per show: after userReward(), the grant in close() stops here.
  if (!current_ || !current_->presentation.rewarded || current_->rewardGiven) return;
  current_->rewardGiven = true;
  if (current_->presentation.onReward) current_->presentation.onReward();
}

bool SimAdUser::userClick() {
  if (!current_) return false;
  const Presentation& p = current_->presentation;
  traceAct("userClick", p.network, p.format, p.unit);
  if (p.onClick) p.onClick();
  return true;
}

bool SimAdUser::userReward() {
  if (!current_) return false;
  const Presentation& p = current_->presentation;
  traceAct("userReward", p.network, p.format, p.unit);
  grantReward();
  return true;
}

const SimAdUser::ViewEntry* SimAdUser::clickTarget(const std::string& format) const {
  const ViewEntry* target = nullptr;
  for (const auto& [id, entry] : views_) {
    if (entry.view.format != format || !entry.view.visible || !entry.view.visible()) continue;
    // On equal stamps the lower id wins, because the map is walked in id order.
    if (!target || entry.shownStamp > target->shownStamp) target = &entry;
  }
  return target;
}

bool SimAdUser::bannerClick(const std::string& format) {
  const ViewEntry* target = clickTarget(format);
  if (!target) return false;
  // Copy: the click may remove the view.
  const View view = target->view;
  traceAct("bannerClick", view.network, view.format, view.unit);
  if (view.click) view.click();
  return true;
}

SimAdUser::ViewId SimAdUser::addView(View view) {
  const ViewId id = nextViewId_++;
  views_.emplace(id, ViewEntry{std::move(view), 0});
  return id;
}

void SimAdUser::removeView(ViewId id) {
  views_.erase(id);
}

void SimAdUser::viewShown(ViewId id) {
  auto it = views_.find(id);
  if (it != views_.end()) it->second.shownStamp = nextShownStamp_++;
}

void SimAdUser::traceAct(const std::string& call, const std::string& network,
                         const std::string& format, const std::string& unit) {
  engine_.trace().add("ad",
                      {{"network", network}, {"call", call}, {"format", format}, {"unit", unit}});
}

}  // namespace sim
