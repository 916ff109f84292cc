/*
 * Where pimol finds what it ships with: the parameter sets, the pinet
 * program and its modules (the drawing, LAPACK). A set is looked for in the installed
 * data folder as seen from the running executable (share/pimol beside bin),
 * then beside the executable (the copy in the build tree), then at the
 * installed data folder compiled in; pinet beside the running executable (an
 * installed pimol), then as the pinet target's file of the build tree; the
 * modules in the installed library folder as seen from the running
 * executable (lib/pimol beside bin), then beside the executable, then as the
 * module target's file of the build tree. No search path from the
 * environment is used: nothing outside can change which code pimol loads.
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
