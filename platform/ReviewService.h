#pragma once

#include <memory>
#include <string>

#include "platform/PlayTask.h"

namespace platform {

// What the store hands out for one review: used for a single launch.
struct ReviewInfo {
  std::string token;
};

// The store's in-app review client: prepares a review flow, then launches it. Answers arrive
// later on the main thread; errors are given by name.
class ReviewClient {
 public:
  virtual ~ReviewClient() = default;
  virtual std::shared_ptr<PlayTask<ReviewInfo>> requestReviewFlow() = 0;
  // Ends when the review sheet is gone (the store does not say whether the user rated).
  virtual std::shared_ptr<PlayTask<PlayNothing>> launchReviewFlow(const ReviewInfo& info) = 0;
};

// Makes review clients.
class ReviewService {
 public:
  virtual ~ReviewService() = default;
  virtual std::unique_ptr<ReviewClient> createClient() = 0;
};

// Error name used when no review service is there to ask.
inline constexpr const char* kReviewServiceMissing = "ReviewServiceMissing";

}  // namespace platform
