/*
 * Drawing through pimol's drawing module, which is loaded the first time a
 * picture is drawn: a run that draws nothing never loads RDKit's SVG drawer
 * and the many libraries it brings.
 */
#pragma once

#include <string>

#include "pimol/pictures/depiction.h"
#include "pimol/pictures/drawing_request.h"

namespace pimol {

// The drawing of the depiction's molecule. Throws Refusal, naming the module's
// file and the loader's reason, when the module cannot be loaded. Safe from any
// thread. (The page links a drawing of its own, through RDKit.js, in its place.)
DrawnMolecule drawMolecule(const Depiction& depiction, const DrawingRequest& request);

}  // namespace pimol
