/*
 * pinet's charges and free valences read as a chemist reads them, given what
 * a run knows of each pi atom beyond the transcript.
 *
 * pinet prints 1 - q_r for every atom, q_r its pi-electron density: the net
 * pi charge of an atom that gives one electron and has no formal charge. The
 * net pi charge of any atom is its electrons + its formal charge - q_r, so it
 * is pinet's value + electrons + formal charge - 1: aniline's N, which gives
 * two electrons, reads -0.92 in pinet's report and is +0.08 net. The free
 * valence's reference 1.732 is carbon's, so it is kept for carbon alone.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pimol {

struct PiAtomFacts {
    std::string element;   // element symbol
    std::string type;      // parameter type ("C" for carbon)
    int electrons = 0;     // pi electrons the atom gives
    int formalCharge = 0;
    double h = 0;          // its Coulomb parameter: alpha_X = alpha + h beta
    int inputAtom = 0;     // its number in the input molecule (SMILES order, MOL atom block), from 1
};

// Net pi charges (units of e) from pinet's 1 - q values, atom by atom.
std::vector<double> netCharges(const std::vector<double>& pinetCharges, const std::vector<PiAtomFacts>& atoms);

// pinet's free valences for the carbon atoms, nullopt for the others.
std::vector<std::optional<double>> carbonFreeValences(const std::vector<double>& freeValences,
                                                      const std::vector<PiAtomFacts>& atoms);

}  // namespace pimol
