#include "pimol/pictures/drawing_loader.h"

#include <dlfcn.h>

#include <filesystem>

#include "pimol/common/locations.h"
#include "pimol/common/refusal.h"

namespace pimol {

namespace {

struct LoadedModule {
    DrawSvg draw = nullptr;
    std::string failure;  // why there is no `draw`
};

// The loader's reason, without the file's name it starts with.
std::string loaderReason(const std::string& file) {
    const char* said = dlerror();
    std::string reason = said ? said : "no reason given";
    return reason.starts_with(file + ": ") ? reason.substr(file.size() + 2) : reason;
}

// A module that has the entry point stays loaded for the rest of the process; any other file is let go.
LoadedModule loadModule() {
    const std::string file = defaultDrawingModule().lexically_normal().string();
    // Every symbol is bound now, so that an incomplete module fails here and not inside a drawing.
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) return {nullptr, "the drawing module " + file + " cannot be loaded: " + loaderReason(file)};
    void* entry = dlsym(module, DRAWING_ENTRY_POINT);
    if (!entry) {
        std::string failure = "the drawing module " + file + " has no entry point: " + loaderReason(file);
        dlclose(module);
        return {nullptr, failure};
    }
    return {reinterpret_cast<DrawingEntryPoint>(entry)(), {}};
}

}  // namespace

DrawnMolecule drawMolecule(const Depiction& depiction, const DrawingRequest& request) {
    // Initialised once, by the first drawing, even when threads draw at once.
    static const LoadedModule module = loadModule();
    if (!module.draw) throw Refusal("", module.failure);
    return module.draw(*depiction.molecule, request);
}

}  // namespace pimol
