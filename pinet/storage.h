/*
 * The working storage types of the topology program (console/orbital_storage.h):
 * matrices and vectors of floats, indexed from 1, matrices stored column by
 * column. Only the leading N x N block is used for a molecule of N atoms.
 */
#pragma once

#include "console/orbital_storage.h"

namespace pinet {

using console::MAX_ORBITALS;
using console::OrbitalMatrix;
using console::OrbitalVector;

}  // namespace pinet
