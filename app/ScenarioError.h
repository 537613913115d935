#pragma once

#include <stdexcept>
#include <string>

namespace app {

// A scenario field that is unusable: where (e.g. "actions[3].do") and what was expected.
// Thrown inside the loader only; ScenarioLoader turns it into its one-line error.
class ScenarioError : public std::runtime_error {
 public:
  ScenarioError(std::string field, const std::string& problem)
      : std::runtime_error(problem), field_(std::move(field)) {}
  const std::string& field() const { return field_; }

 private:
  std::string field_;
};

}  // namespace app
