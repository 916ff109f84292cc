/*
 * Loading the LAPACK module on first use; see lapack_loader.h.
 */
#include "pimol/engine/lapack_loader.h"

#include <atomic>
#include <cstdlib>
#include <string>

#include "pimol/common/locations.h"
#include "pimol/common/module_loader.h"
#include "pimol/common/refusal.h"

namespace pimol {

namespace {

struct LoadedModule {
    const LapackFunctions* functions = nullptr;
    std::string failure;  // why there are no `functions`
};

std::atomic<bool> loaded{false};
std::atomic<int> threadsSet{0};  // OpenBLAS's threads in each call, 0 until the module is loaded

LoadedModule loadModule() {
    const std::string file = shippedModule(PIMOL_LAPACK_MODULE, PIMOL_BUILT_LAPACK_MODULE).lexically_normal().string();
    ModuleEntry opened = openModuleEntry("the LAPACK module", file, LAPACK_ENTRY_POINT);
    if (!opened.entry) return {nullptr, opened.failure};
    loaded = true;
    return {reinterpret_cast<LapackEntryPoint>(opened.entry)(), {}};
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
