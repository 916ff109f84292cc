/*
 * The LAPACK module (lapack_module.h), loaded the first time it is needed and
 * kept for the rest of the process. Built only when HUCKEL_LAPACK is on.
 */
#pragma once

#include "pimol/engine/lapack_module.h"

namespace pimol {

// The module's functions, OpenBLAS set to use `threads` in each call. Throws Refusal, naming
// the module's file and the loader's reason, when it cannot be loaded. Safe from any thread,
// while every thread asks for the same number of threads.
const LapackFunctions& lapackModule(int threads);

// The threads OpenBLAS starts with as the module is loaded; none once it is. It sets the
// process's environment, which only a single-threaded process may do: call it before any
// thread starts.
void prepareLapackThreads(int threads);

}  // namespace pimol
