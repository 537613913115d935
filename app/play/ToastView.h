#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace sdl {
class SdlCanvas;
}

namespace app {

// The phone's toasts in the window: each text the app shows as a toast appears in a small box
// near the bottom for Android's short length, one after another as the phone queues them.
class ToastView {
 public:
  static constexpr double kShortSeconds = 2.0;

  // `toasts` is every toast shown so far, in order (the phone's record); `now` in seconds.
  void update(const std::vector<std::string>& toasts, double now);
  // The toast on screen, if any.
  const std::optional<std::string>& shown() const { return shown_; }
  void draw(sdl::SdlCanvas& canvas, float width, float height, float bottomInset) const;

 private:
  std::size_t seen_ = 0;
  std::optional<std::string> shown_;
  double until_ = 0;
};

}  // namespace app
