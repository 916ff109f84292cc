// The topology program: every molecule and compound is read from the console.
#include "pinet/stages.h"

int main() { pinet::runPinet(); }
