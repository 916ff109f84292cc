/*
 * The code's origin from the loader: the link map of the object this file is
 * part of. The main program's map has no name (its file is /proc/self/exe); a
 * shared object's is its path as it was loaded.
 */
#include "pimol/common/code_origin.h"

#include <dlfcn.h>
#include <link.h>

#include <system_error>

namespace pimol {

namespace {

std::filesystem::path executableFolder() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

CodeOrigin findCodeOrigin() {
    static const int anchor = 0;
    Dl_info info{};
    link_map* map = nullptr;
    if (dladdr1(&anchor, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0 || !map || !map->l_name ||
        map->l_name[0] == '\0')
        return {executableFolder(), true};
    std::error_code error;
    std::filesystem::path library = std::filesystem::weakly_canonical(map->l_name, error);
    return {error ? std::filesystem::path() : library.parent_path(), false};
}

}  // namespace

const CodeOrigin& codeOrigin() {
    static const CodeOrigin origin = findCodeOrigin();
    return origin;
}

}  // namespace pimol
