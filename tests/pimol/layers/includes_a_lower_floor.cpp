// A source of the molecule floor that includes a header of the floor below it,
// common: it builds.
#include "pimol/common/refusal.h"
