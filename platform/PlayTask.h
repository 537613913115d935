#pragma once

#include <optional>
#include <string>
#include <utility>

namespace platform {

// No value: the answer of an operation that only succeeds or fails.
struct PlayNothing {};

// The pending answer of a store service call. The service finishes it later, on the main thread;
// the caller tests isDone() once per frame.
template <class T>
class PlayTask {
 public:
  bool isDone() const { return done_; }
  bool failed() const { return error_.has_value(); }
  // The error's name; empty unless failed.
  std::string errorName() const { return error_.value_or(""); }
  // Valid only when done and not failed.
  const T& result() const { return *value_; }

  void succeed(T value) {
    value_ = std::move(value);
    done_ = true;
  }
  void fail(std::string errorName) {
    error_ = std::move(errorName);
    done_ = true;
  }

 private:
  bool done_ = false;
  std::optional<T> value_;
  std::optional<std::string> error_;
};

}  // namespace platform
