/*
 * The run driver of the element program: the dialogue fills the storage, the
 * diagonaliser works on it in place, the report reads it. The end-of-run close
 * is the caller's, as for any program that returns.
 */
#include "piroot/stages.h"

namespace piroot {

void runPiroot() {
    readElementMatrix();
    thresholdJacobi();
    reportRoots();
}

}  // namespace piroot
