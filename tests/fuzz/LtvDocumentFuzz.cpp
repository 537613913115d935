// The LTV document served as the remote "LTVjson_Android".
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "analytics/RootObject.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto doc = RootObject::parse(text);
  FUZZ_CHECK(doc.has_value() == RootObject::parse(text).has_value());
  if (doc && doc->ltvjson) {
    const LTVData& d = *doc->ltvjson;
    // A threshold the tracker compares revenue with must be a real number.
    for (float v :
         {d.AdLTV_OneDay_Top10Percent, d.AdLTV_OneDay_Top20Percent, d.AdLTV_OneDay_Top30Percent,
          d.AdLTV_OneDay_Top40Percent, d.AdLTV_OneDay_Top50Percent}) {
      FUZZ_CHECK(std::isfinite(v));
    }
  }
  return 0;
}
