/*
 * Where pimol finds what it ships with: the heteroatom table and the pinet
 * program. Each is looked for beside the running executable first (an
 * installed pimol, or the table copied beside it in the build tree), then at
 * the place the build compiled in: the installed data folder for the table,
 * the pinet target's file of the build tree for pinet.
 */
#pragma once

#include <filesystem>

namespace pimol {

inline constexpr const char* PARAMETER_TABLE_FILE = "heteroatoms.tsv";

std::filesystem::path defaultParameterTable();
std::filesystem::path defaultPinet();

}  // namespace pimol
