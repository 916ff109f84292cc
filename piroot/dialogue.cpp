#include "piroot/storage.h"
