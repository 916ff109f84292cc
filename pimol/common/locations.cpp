#include "pimol/common/locations.h"

#include <system_error>

namespace pimol {

namespace {

// The folder of the running executable; empty when the system does not say.
std::filesystem::path executableFolder() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

// `file` in the folder `relative` to the executable's, when it is there; empty otherwise.
std::filesystem::path nearExecutable(const std::filesystem::path& relative, const char* file) {
    std::filesystem::path folder = executableFolder();
    if (folder.empty()) return {};
    std::filesystem::path near = folder / relative / file;
    std::error_code error;
    return std::filesystem::is_regular_file(near, error) ? near : std::filesystem::path();
}

std::filesystem::path besideOrElse(const char* file, const std::filesystem::path& compiledIn) {
    std::filesystem::path beside = nearExecutable(".", file);
    return beside.empty() ? compiledIn : beside;
}

// An installed tree may have been moved, or unpacked elsewhere than its prefix (dpkg -x): its
// folders are then found from the executable's (`installed` relative to it), as the install laid
// them out.
std::filesystem::path installedBesideOrElse(const char* installed, const char* file, const std::filesystem::path& compiledIn) {
    std::filesystem::path found = nearExecutable(installed, file);
    return found.empty() ? besideOrElse(file, compiledIn) : found;
}

}  // namespace

std::filesystem::path shippedDataFile(const char* file) {
    return installedBesideOrElse(PIMOL_DATA_FROM_BIN, file, std::filesystem::path(PIMOL_DATA_DIR) / file);
}

std::filesystem::path defaultPinet() { return besideOrElse("pinet", PIMOL_BUILT_PINET); }

std::filesystem::path defaultDrawingModule() { return shippedModule(PIMOL_DRAWING_MODULE, PIMOL_BUILT_DRAWING_MODULE); }

std::filesystem::path shippedModule(const char* file, const std::filesystem::path& built) {
    return installedBesideOrElse(PIMOL_MODULE_FROM_BIN, file, built);
}

}  // namespace pimol
