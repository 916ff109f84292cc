/*
 * Looks for each shipped file beside the running executable, then falls back on a path fixed at
 * build time.
 */
#include "pimol/locations.h"

#include <system_error>

namespace pimol {

namespace {

// The folder of the running executable; empty when the system does not say.
std::filesystem::path executableFolder() {
    std::error_code error;
    // Linux's link to the running program; passing `error` makes a failed read give an empty
    // folder instead of throwing.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

std::filesystem::path besideOrElse(const char* file, const std::filesystem::path& compiledIn) {
    std::filesystem::path folder = executableFolder();
    if (!folder.empty()) {
        std::filesystem::path beside = folder / file;
        std::error_code error;
        if (std::filesystem::is_regular_file(beside, error)) return beside;
    }
    // Not checked for existence, so a missing file shows only when the caller opens it.
    return compiledIn;
}

}  // namespace

std::filesystem::path defaultParameterTable() {
    return besideOrElse(PARAMETER_TABLE_FILE, std::filesystem::path(PIMOL_DATA_DIR) / PARAMETER_TABLE_FILE);
}

std::filesystem::path defaultPinet() { return besideOrElse("pinet", PIMOL_BUILT_PINET); }

}  // namespace pimol
