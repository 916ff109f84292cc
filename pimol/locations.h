/*
 * Where pimol finds what it ships with: the heteroatom table, looked for
 * beside the running executable first (where the build tree copies it), then
 * in the installed data folder the build compiled in.
 */
#pragma once

#include <filesystem>

namespace pimol {

inline constexpr const char* PARAMETER_TABLE_FILE = "heteroatoms.tsv";

std::filesystem::path defaultParameterTable();

}  // namespace pimol
