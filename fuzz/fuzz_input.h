/*
 * How the targets cut a fuzz input into its parts: a header line that sets up
 * the statement, then what the console is fed (or the values written).
 */
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

struct InputParts {
    std::string_view header;  // the bytes before the first line feed (all of them when none)
    std::string_view rest;    // the bytes after it
};

inline InputParts splitInput(std::span<const std::uint8_t> input) {
    std::string_view all(reinterpret_cast<const char*>(input.data()), input.size());
    std::size_t end = all.find('\n');
    if (end == std::string_view::npos) return {all, {}};
    return {all.substr(0, end), all.substr(end + 1)};
}

// The console mode a header's first character picks: T or t a terminal, anything else two
// streams; a lower-case letter also writes a prompt record before the statement.
struct ConsoleSetup {
    bool terminal = false;
    bool prompt = false;
};

inline ConsoleSetup takeConsoleSetup(std::string_view& header) {
    if (header.empty()) return {};
    char c = header.front();
    header.remove_prefix(1);
    return {c == 'T' || c == 't', c == 't' || c == 'p'};
}
