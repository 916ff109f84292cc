// A source of the transcript floor that includes a header of the screen, which
// reads transcripts: the build must refuse it, so that a walk of the screen's
// code goes down into the transcript's and never back up.
#include "pimol/screen/record.h"
