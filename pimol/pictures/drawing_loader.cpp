#include "pimol/pictures/drawing_loader.h"

#include <filesystem>

#include "pimol/common/locations.h"
#include "pimol/common/module_loader.h"
#include "pimol/common/refusal.h"

namespace pimol {

namespace {

struct LoadedModule {
    DrawSvg draw = nullptr;
    std::string failure;  // why there is no `draw`
};

LoadedModule loadModule() {
    const std::string file = defaultDrawingModule().lexically_normal().string();
    ModuleEntry opened = openModuleEntry("the drawing module", file, DRAWING_ENTRY_POINT);
    if (!opened.entry) return {nullptr, opened.failure};
    return {reinterpret_cast<DrawingEntryPoint>(opened.entry)(), {}};
}

}  // namespace

DrawnMolecule drawMolecule(const Depiction& depiction, const DrawingRequest& request) {
    // Initialised once, by the first drawing, even when threads draw at once.
    static const LoadedModule module = loadModule();
    if (!module.draw) throw Refusal("", module.failure);
    return module.draw(*depiction.molecule, request);
}

}  // namespace pimol
