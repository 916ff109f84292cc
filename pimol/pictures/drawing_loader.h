/*
 * Drawing through pimol's drawing module, which is loaded the first time a
 * picture is drawn: a run that draws nothing never loads RDKit's SVG drawer
 * and the many libraries it brings.
 */
#pragma once

#include <string>

#include "pimol/pictures/drawing_request.h"

namespace pimol {

// The drawing. Throws Refusal, naming the module's file and the
// loader's reason, when the module cannot be loaded. Safe from any thread.
DrawnMolecule drawMolecule(const RDKit::ROMol& molecule, const DrawingRequest& request);

}  // namespace pimol
