/*
 * Where pimol finds what it ships with: the parameter sets, the pinet
 * program and its modules (the drawing, LAPACK), as seen from the code that
 * asks: the running executable, or the Python extension that links the same
 * code (the "code's folder" below). A set is looked for in the installed
 * data folder as seen from the code's folder (share/pimol beside bin, or as
 * the install lays it out beside the Python package), then beside the code
 * (the copy in the build tree, a wheel), then at the installed data folder
 * compiled in; pinet beside the code (an installed pimol), then as the pinet
 * target's file of the build tree; the modules in the installed library
 * folder as seen from the code's folder (lib/pimol beside bin), then beside
 * the code, then as the module target's file of the build tree. No search
 * path from the environment is used: nothing outside can change which code
 * pimol loads.
 */
#pragma once

#include <filesystem>

namespace pimol {

// A file of pimol's data folder, e.g. a parameter set.
std::filesystem::path shippedDataFile(const char* file);
std::filesystem::path defaultPinet();
std::filesystem::path defaultDrawingModule();
// The module `file`, `built` being the module target's file of the build tree.
std::filesystem::path shippedModule(const char* file, const std::filesystem::path& built);

}  // namespace pimol
