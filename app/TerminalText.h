#pragma once

#include <string>
#include <string_view>

namespace app {

// Text for a terminal: control characters other than line breaks and tabs (C0, DEL and the
// UTF-8 encoded C1 range) are written as \u00XX, as the trace writes them, so a value from
// outside (a server's reply, a document's key) cannot steer the terminal.
std::string TerminalText(std::string_view text);

}  // namespace app
