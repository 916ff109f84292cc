/*
 * A screen in the Python process: the command's own pool and batches (so
 * that every record is the command line's, byte for byte) on a thread of its
 * own, fed from a molecule file or from the Python side, its records taken
 * in order one line at a time.
 *
 * Memory stays bounded: the molecules fed wait in a queue of at most two
 * batches a job (feeding blocks when it is full), the pool holds its window of
 * batches, and its records wait for the taker in a queue of at most one
 * batch's records (the pool blocks when it is full). So the feeder draws only
 * as fast as records are taken. Stopping (the taker leaving, Ctrl-C) breaks
 * off every wait at once and ends the pool's thread.
 */
#pragma once

#include <pybind11/pybind11.h>

#include <functional>
#include <memory>
#include <string>

#include "pimol/molecule/parameters.h"

namespace pimol {

using TableOfChoice = std::function<std::shared_ptr<const ParameterTable>(const std::string&)>;

// Adds the ScreenRun class to the module, its tables read through `table`.
void defineScreenRun(pybind11::module_& module, TableOfChoice table);

}  // namespace pimol
