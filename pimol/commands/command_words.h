/*
 * The words every command shares: its exit statuses, its arguments, and the
 * usage error. Commands include this, never the dispatcher above them.
 * Exit status 0 on success, 1 when the work could not be done (a molecule
 * refused, pinet failing), 2 for a usage error.
 */
#pragma once

#include <span>
#include <string_view>

namespace pimol {

constexpr int EXIT_REFUSED = 1;
constexpr int EXIT_USAGE = 2;

// The arguments after the command's own name.
using Arguments = std::span<char* const>;

// Writes "pimol: <message>" and the usage line to standard error; returns EXIT_USAGE.
int usageError(std::string_view message);

}  // namespace pimol
