/*
 * Opening a module of our own (a shared object shipped beside pimol) and
 * finding its one entry point. A module that has the entry point stays loaded
 * for the rest of the process; any other file is let go, so that a failed
 * load leaves nothing behind but its reason.
 */
#pragma once

#include <dlfcn.h>

#include <string>

namespace pimol {

// The module's entry point, or nullptr and why there is none.
struct ModuleEntry {
    void* entry = nullptr;
    std::string failure;  // why there is no `entry`
};

// The loader's reason, without the file's name it starts with.
inline std::string loaderReason(const std::string& file) {
    const char* said = dlerror();
    std::string reason = said ? said : "no reason given";
    return reason.starts_with(file + ": ") ? reason.substr(file.size() + 2) : reason;
}

// Opens `file`, `module` naming it in a failure ("the LAPACK module"), and finds `entryPoint`.
// Every symbol is bound now, so that an incomplete module fails here and not inside its first use.
inline ModuleEntry openModuleEntry(const std::string& module, const std::string& file, const char* entryPoint) {
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return {nullptr, module + " " + file + " cannot be loaded: " + loaderReason(file)};
    void* entry = dlsym(handle, entryPoint);
    if (!entry) {
        std::string failure = module + " " + file + " has no entry point: " + loaderReason(file);
        dlclose(handle);
        return {nullptr, failure};
    }
    return {entry, {}};
}

}  // namespace pimol
