#include "pimol/drawing_loader.h"

#include <dlfcn.h>

#include <filesystem>

#include "pimol/locations.h"
#include "pimol/refusal.h"

namespace pimol {

namespace {

struct LoadedModule {
    DrawSvg draw = nullptr;
    std::string failure;  // why there is no `draw`
};

std::string loaderReason() {
    const char* reason = dlerror();
    return reason ? reason : "no reason given";
}

// The module stays loaded for the rest of the process.
LoadedModule loadModule() {
    const std::filesystem::path file = defaultDrawingModule();
    // Every symbol is bound now, so that an incomplete module fails here and not inside a drawing.
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) return {nullptr, "the drawing module " + file.string() + " cannot be loaded: " + loaderReason()};
    void* entry = dlsym(module, DRAWING_ENTRY_POINT);
    if (!entry) return {nullptr, "the drawing module " + file.string() + " has no entry point: " + loaderReason()};
    return {reinterpret_cast<DrawingEntryPoint>(entry)(), {}};
}

}  // namespace

std::string drawMoleculeSvg(const RDKit::ROMol& molecule, const DrawingRequest& request) {
    // Initialised once, by the first drawing, even when threads draw at once.
    static const LoadedModule module = loadModule();
    if (!module.draw) throw Refusal(module.failure);
    return module.draw(molecule, request);
}

}  // namespace pimol
