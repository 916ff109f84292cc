// Console bytes with their control characters made visible, for failure messages.
#pragma once

#include <string>
#include <string_view>

std::string visible(std::string_view bytes);
