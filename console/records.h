/*
 * The console record layer: everything either program writes or reads passes
 * through here, one record (one console line) at a time.
 */
#pragma once

#include "console/fixed_input.h"
#include "console/free_input.h"
#include "console/read_destination.h"
#include "console/record_layout.h"
#include "console/record_output.h"
#include "console/run_control.h"
