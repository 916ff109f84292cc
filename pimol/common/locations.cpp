#include "pimol/common/locations.h"

#include <system_error>

#include "pimol/common/code_origin.h"

namespace pimol {

namespace {

// `file` in the folder `relative` to the code's, when it is there; empty otherwise.
std::filesystem::path nearCode(const std::filesystem::path& relative, const char* file) {
    const std::filesystem::path& folder = codeOrigin().folder;
    if (folder.empty()) return {};
    std::filesystem::path near = folder / relative / file;
    std::error_code error;
    return std::filesystem::is_regular_file(near, error) ? near : std::filesystem::path();
}

std::filesystem::path besideOrElse(const char* file, const std::filesystem::path& compiledIn) {
    std::filesystem::path beside = nearCode(".", file);
    return beside.empty() ? compiledIn : beside;
}

// An installed tree may have been moved, or unpacked elsewhere than its prefix (dpkg -x): its
// folders are then found from the code's (`fromBin` relative to the executable's, `fromPackage`
// to the Python package's), as the install laid them out.
std::filesystem::path installedBesideOrElse(const char* fromBin, const char* fromPackage, const char* file,
                                            const std::filesystem::path& compiledIn) {
    std::filesystem::path found = nearCode(codeOrigin().isExecutable ? fromBin : fromPackage, file);
    return found.empty() ? besideOrElse(file, compiledIn) : found;
}

}  // namespace

std::filesystem::path shippedDataFile(const char* file) {
    return installedBesideOrElse(PIMOL_DATA_FROM_BIN, PIMOL_DATA_FROM_PACKAGE, file,
                                 std::filesystem::path(PIMOL_DATA_DIR) / file);
}

std::filesystem::path defaultPinet() { return besideOrElse("pinet", PIMOL_BUILT_PINET); }

std::filesystem::path defaultDrawingModule() { return shippedModule(PIMOL_DRAWING_MODULE, PIMOL_BUILT_DRAWING_MODULE); }

std::filesystem::path shippedModule(const char* file, const std::filesystem::path& built) {
    return installedBesideOrElse(PIMOL_MODULE_FROM_BIN, PIMOL_MODULE_FROM_PACKAGE, file, built);
}

}  // namespace pimol
