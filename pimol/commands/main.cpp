// pimol: molecules named by structure, in and out of pinet.
#include "pimol/commands/command_line.h"

int main(int argc, char* argv[]) { return pimol::runCommandLine(argc, argv); }
