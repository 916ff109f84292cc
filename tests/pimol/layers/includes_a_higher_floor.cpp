// A source of the molecule floor that includes a header of the engine, a floor
// above it: the build must refuse it.
#include "pimol/engine/huckel.h"
