/*
 * pimol's engine alone, timed in one process: the calculation of one
 * molecule (its matrix, eigensolver, echelon basis, occupation, densities,
 * charges, bond orders and free valences) with every orbital's coefficients,
 * as calc's JSON needs them, and with the occupied orbitals' alone, as its
 * report needs them. bench/calc-scaling runs it beside numpy's eigh and
 * density product timed the same way.
 *
 *     calc_engine [--threads N] [--rounds R] [--parameters SET|FILE] SMILES
 *
 * Prints the pi atoms, the least wall-clock seconds of R rounds (default 3)
 * of each kind, taking turns, after one untimed round, and the total pi energy (in |beta|, negative
 * for bonding) so that the caller can check it computed the same molecule.
 * The parameters are pimol's (--parameters as calc's); a program of the build
 * tree finds the shipped sets only when given their files.
 */
#include <algorithm>
#include <chrono>
#include <exception>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "pimol/engine/engine_threads.h"
#include "pimol/engine/huckel.h"
#include "pimol/molecule/molecule_input.h"
#include "pimol/molecule/parameters.h"
#include "pimol/molecule/pi_system.h"

namespace {

double secondsOf(const pimol::PiSystem& system, pimol::Coefficients coefficients, double& totalPiEnergy) {
    auto start = std::chrono::steady_clock::now();
    totalPiEnergy = pimol::computeHuckel(system, coefficients).totalPiEnergy;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int usage() {
    std::fputs("usage: calc_engine [--threads N] [--rounds R] [--parameters SET|FILE] SMILES\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int threads = 1, rounds = 3;
    std::string smiles, parameters;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if ((argument == "--threads" || argument == "--rounds") && i + 1 < argc)
            (argument == "--threads" ? threads : rounds) = std::atoi(argv[++i]);
        else if (argument == "--parameters" && i + 1 < argc)
            parameters = argv[++i];
        else if (smiles.empty() && !argument.starts_with("--"))
            smiles = argument;
        else
            return usage();
    }
    if (smiles.empty() || threads < 1 || rounds < 1) return usage();
    pimol::setEngineThreads(threads);
    try {
        pimol::Molecule molecule = pimol::readSmiles(smiles);
        pimol::PiSystem system = pimol::perceivePiSystem(molecule.plain, molecule.name, pimol::readParameters(parameters));
        double all = std::numeric_limits<double>::infinity(), occupied = all, energy = 0.0;
        // Untimed: the first calculation of a process loads the LAPACK module, and OpenBLAS
        // sets up its buffers (the whole process's time counts those).
        secondsOf(system, pimol::Coefficients::all, energy);
        for (int round = 0; round < rounds; ++round) {
            all = std::min(all, secondsOf(system, pimol::Coefficients::all, energy));
            occupied = std::min(occupied, secondsOf(system, pimol::Coefficients::occupied, energy));
        }
        std::printf("pi atoms %zu\nall %.6f\noccupied %.6f\ntotal %.4f\n", system.atoms.size(), all, occupied, energy);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "calc_engine: %s\n", error.what());
        return 1;
    }
    return 0;
}
