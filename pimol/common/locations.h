/*
 * Where pimol finds what it ships with: the heteroatom table, the pinet
 * program and the drawing module. The table is looked for in the installed
 * data folder as seen from the running executable (share/pimol beside bin),
 * then beside the executable (the copy in the build tree), then at the
 * installed data folder compiled in; pinet beside the running executable (an
 * installed pimol), then as the pinet target's file of the build tree; the
 * drawing module in the installed library folder as seen from the running
 * executable (lib/pimol beside bin), then beside the executable, then as the
 * module target's file of the build tree. No search path from the
 * environment is used: nothing outside can change which code pimol loads.
 */
#pragma once

#include <filesystem>

namespace pimol {

inline constexpr const char* PARAMETER_TABLE_FILE = "heteroatoms.tsv";

std::filesystem::path defaultParameterTable();
std::filesystem::path defaultPinet();
std::filesystem::path defaultDrawingModule();

}  // namespace pimol
