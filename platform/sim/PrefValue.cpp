/*
 * Turns a stored setting into JSON by its held type, with floats going through Trace::floatValue.
 */
#include "platform/sim/PrefValue.h"

namespace sim {

Json prefValueJson(const PrefValue& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) return Json(*i);
  if (const auto* f = std::get_if<float>(&value)) return Trace::floatValue(*f);
  return Json(std::get<std::string>(value));
}

}  // namespace sim
