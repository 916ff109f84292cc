#include "pinet/stages.h"
