/*
 * The stages of one element run, in the order the driver calls them. Each
 * works on the static storage of storage.h and returns nothing.
 */
#pragma once

#include <cstdint>

#include "piroot/storage.h"

namespace piroot {

void runPiroot();

// dialogue.cpp: the prompts, the discarded name, the dimension and the element lines.
void readElementMatrix();

// threshold_jacobi.cpp: the roots and coefficient vectors, in place.
void thresholdJacobi();
void rotatePair(std::int32_t p, std::int32_t q);

// root_report.cpp: every root with its coefficient vector, a pause before each.
void reportRoots();

}  // namespace piroot
