// The element program: one matrix typed element by element, its roots reported.
#include "console/records.h"
#include "piroot/stages.h"

int main() {
    piroot::runPiroot();
    console::closeConsole();
}
