/*
 * Where pimol finds what it ships with: the heteroatom table and the pinet
 * program. The table is looked for in the installed data folder as seen from
 * the running executable (share/pimol beside bin), then beside the executable
 * (the copy in the build tree), then at the installed data folder compiled
 * in; pinet beside the running executable (an installed pimol), then as the
 * pinet target's file of the build tree.
 */
#pragma once

#include <filesystem>

namespace pimol {

inline constexpr const char* PARAMETER_TABLE_FILE = "heteroatoms.tsv";

std::filesystem::path defaultParameterTable();
std::filesystem::path defaultPinet();

}  // namespace pimol
