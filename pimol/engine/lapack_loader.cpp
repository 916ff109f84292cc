/*
 * Loading the LAPACK module on first use; see lapack_loader.h.
 */
#include "pimol/engine/lapack_loader.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include "pimol/common/locations.h"
#include "pimol/common/refusal.h"

namespace pimol {

namespace {

struct LoadedModule {
    const LapackFunctions* functions = nullptr;
    std::string failure;  // why there are no `functions`
};

std::atomic<bool> loaded{false};
std::atomic<int> threadsSet{0};  // OpenBLAS's threads in each call, 0 until the module is loaded

// The loader's reason, without the file's name it starts with.
std::string loaderReason(const std::string& file) {
    const char* said = dlerror();
    std::string reason = said ? said : "no reason given";
    return reason.starts_with(file + ": ") ? reason.substr(file.size() + 2) : reason;
}

// A module that has the entry point stays loaded for the rest of the process; any other file is let go.
LoadedModule loadModule() {
    const std::string file = shippedModule(PIMOL_LAPACK_MODULE, PIMOL_BUILT_LAPACK_MODULE).lexically_normal().string();
    // Every symbol is bound now, so that an incomplete module fails here and not inside a calculation.
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) return {nullptr, "the LAPACK module " + file + " cannot be loaded: " + loaderReason(file)};
    void* entry = dlsym(module, LAPACK_ENTRY_POINT);
    if (!entry) {
        std::string failure = "the LAPACK module " + file + " has no entry point: " + loaderReason(file);
        dlclose(module);
        return {nullptr, failure};
    }
    loaded = true;
    return {reinterpret_cast<LapackEntryPoint>(entry)(), {}};
}

}  // namespace

const LapackFunctions& lapackModule(int threads) {
    // Initialised once, by the first call, even when threads call at once.
    static const LoadedModule module = loadModule();
    if (!module.functions) throw Refusal("", module.failure);
    if (threadsSet.exchange(threads) != threads) module.functions->setThreads(threads);
    return *module.functions;
}

void prepareLapackThreads(int threads) {
    // OpenBLAS starts as many threads as this says as it is loaded, and keeps them.
    if (!loaded) setenv("OPENBLAS_NUM_THREADS", std::to_string(threads).c_str(), 1);
}

}  // namespace pimol
