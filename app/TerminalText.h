#pragma once

#include <string>
#include <string_view>

namespace app {

// A value from outside (a server's reply, an event name, a document's key) for a line of text on
// a terminal: every control character (C0 with line breaks and tabs, DEL, the UTF-8 encoded C1
// range) is written as \u00XX, as the trace writes it, so the value can neither steer the
// terminal nor start a line of its own.
std::string TerminalValue(std::string_view text);

}  // namespace app
