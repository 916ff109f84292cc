// Console bytes with their control characters made visible, for failure messages.
#pragma once

#include <string>
#include <string_view>

// The bytes with carriage return, line feed, form feed, backspace, tab and the
// backslash as escapes and every other control byte as \xHH.
std::string visible(std::string_view bytes);
