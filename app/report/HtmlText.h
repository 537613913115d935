#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace app {

// Text from the trace made safe for the page: nothing a scenario writes may become markup.
class HtmlText {
 public:
  // For element content and quoted attribute values: & < > " ' as entities, bytes that are not
  // UTF-8 as U+FFFD.
  static std::string escape(std::string_view text);
  // JSON for an inline <script type="application/json">: no "<", ">" or "&" that could end the
  // element or open a comment, U+2028 and U+2029 escaped, bytes that are not UTF-8 as U+FFFD.
  static std::string scriptJson(const nlohmann::ordered_json& value);
};

}  // namespace app
