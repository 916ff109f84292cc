/*
 * The one model of a result, which every writer reads: the text report, the
 * JSON, the pictures and the page, the screen's records. pimol's own engine
 * fills it directly; a pinet transcript fills it through one adapter
 * (transcript/transcript_results.h), so that a quantity has one name, one
 * meaning and one shape whichever way it was computed.
 *
 *   molecule -> pi systems -> compounds -> orbitals, atoms, bonds
 *
 * A compound is one Hueckel problem: the molecule itself, or (from a pinet
 * run) its all-carbon parent or a derivative with some matrix elements
 * replaced. Each compound says with how many decimals its values were
 * computed or printed (`decimals`), and every writer keeps to them.
 *
 * Conventions: an orbital energy is the x of E = alpha + x |beta| (beta < 0),
 * so a negative x is bonding; the total pi energy is sum_i n_i x_i in the
 * same unit. A net charge is the atom's pi electrons plus its formal charge
 * minus its pi-electron density q_r, in units of e, positive where electrons
 * are short. A bond order is p_rs = sum_i n_i c_ir c_is.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pimol/molecule/parameters.h"
#include "pimol/results/aromaticity_values.h"
#include "pimol/results/huckel_indices.h"

namespace pimol {

// How finely a compound's values are known: the engine's to CALC_JSON_DECIMALS,
// a transcript's to the decimals its report prints them with.
struct Decimals {
    int energy = 6;        // orbital energies, the total pi energy, the gap
    int coefficient = 6;   // orbital coefficients
    int value = 6;         // densities, charges, free valences, bond orders, occupations
    int parameter = 6;     // h, k and a replaced matrix element
    // Orbitals whose energies differ by at most this (in |beta|) form one level
    // (levels.h): a computed energy is exact to far better than 1e-6, a printed
    // one only to its last decimal, and a degenerate pair can print some units
    // of it apart.
    double levelTolerance = 1e-6;
    // A coefficient of at most this magnitude is not told from zero when a degenerate
    // level's basis is chosen (orbital_basis.h): a computed one is exact to far better
    // than 1e-8; a printed one carries the rounding of its last decimal, which the
    // basis's rotations mix, and 1e-3 stands well above that and below any lobe drawn.
    double clearCoefficient = 1e-8;
};

// The decimals of pimol's own engine: more than the report's four, for readers that compute on.
inline constexpr Decimals COMPUTED_DECIMALS{6, 6, 6, 6, 1e-6, 1e-8};

// The decimals of pinet's report, which the values read back from a transcript carry.
inline constexpr Decimals PRINTED_DECIMALS{4, 5, 4, 3, 0.0015, 1e-3};

// One element of the parent's matrix replaced for a derivative, as echoed by pinet.
struct Replacement {
    int row = 0;
    int column = 0;
    double value = 0;  // in the matrix's own sign: a carbon-carbon bond holds -1.0
};

struct OrbitalResult {
    int number = 0;                    // 1 = lowest
    double energy = 0;                 // x in E = alpha + x |beta|
    double occupation = 0;             // electrons in it, 0 to 2, fractional in a shared level
    double unpaired = 0;               // of those, the unpaired (alpha-spin) part
    std::vector<double> coefficients;  // one per pi atom, atom 1 first
};

struct AtomResult {
    int number = 0;  // 1 to N, as numbered in the pi system and in pinet's report
    int inputAtom = 0;  // its number in the input (SMILES order, MOL atom block), from 1; 0 when unknown
    // What the molecule says of the atom; from a bare transcript, which knows
    // none of it, `element` is empty and the atom counts as pinet's carbon,
    // giving one electron.
    std::string element;
    std::string type;       // the parameter row's type name ("C" for carbon)
    int electrons = 1;      // pi electrons the atom gives
    int formalCharge = 0;
    double h = 0;           // alpha_X = alpha + h beta
    ParameterSource source; // the set and row of h
    // What the compound's orbitals give it.
    double density = 0;                 // pi-electron density q_r = sum_i n_i c_ir^2
    double netCharge = 0;               // electrons + formalCharge - density
    std::optional<double> freeValence;  // MAX_BOND_ORDER_SUM - sum of bond orders; carbon only
    double spinDensity = 0;             // sum_i u_i c_ir^2 over the unpaired parts u_i
    std::optional<double> pinetCharge;  // 1 - q_r as pinet prints it; from a transcript only

    bool factsKnown() const { return !element.empty(); }
};

struct BondResult {
    int first = 0;  // pi-atom numbers, first < second
    int second = 0;
    double k = 1;      // beta_rs = k beta
    double order = 0;  // p_rs
    ParameterSource source;  // the set and row of k; empty from a transcript
};

// A degenerate level of the occupation rule left partly filled (huckel.h).
struct PartlyFilledLevel {
    double energy = 0;
    int orbitals = 0;      // members of the level
    double electrons = 0;  // electrons shared among them
};

struct CompoundResult {
    int pass = 1;                           // its place among the molecule's compounds, from 1
    std::vector<Replacement> replacements;  // what a derivative changes in the parent's matrix
    Decimals decimals = COMPUTED_DECIMALS;
    int electrons = 0;
    int charge = 0;                     // the pi atoms' formal charges together, the sum of their net charges
    double totalPiEnergy = 0;           // sum_i n_i x_i
    int multiplicity = 1;               // unpaired electrons + 1
    std::vector<OrbitalResult> orbitals;  // ascending energy
    std::vector<AtomResult> atoms;
    std::vector<BondResult> bonds;        // the sigma-bonded pairs of pi atoms
    std::vector<PartlyFilledLevel> partlyFilledLevels;
    std::optional<HuckelIndices> indices;  // when they were asked for; the engine's alone
    std::optional<Aromaticity> aromaticity;  // when it was asked for; the engine's alone
    // pinet's whole printed charge-and-bond-order matrix, N x N with the densities on
    // its diagonal and every pair's p_rs off it; empty from the engine.
    std::vector<std::vector<double>> bondOrderMatrix;
};

struct PiSystemResult {
    // What tells it from the molecule's other pi systems ("in plane", "perpendicular",
    // "fragment 2": pi_system.h); empty when it is the only one.
    std::string label;
    // pinet's echoed lower semimatrix, row i holding the digits of atoms 1 to i + 1; none from the engine.
    std::optional<std::vector<std::vector<int>>> connectivity;
    std::vector<CompoundResult> compounds;  // one, or a pinet run's parent and derivative
};

// A molecule of several pi systems (perpendicular ones, a mixture's fragments), each computed on
// its own: their sums, the molecule's.
struct MoleculeTotals {
    int electrons = 0;
    int charge = 0;
    double totalPiEnergy = 0;
    int multiplicity = 1;  // all their unpaired electrons + 1
};

struct MoleculeResult;

// How a molecule of several pi systems names its pi system `index` (from 0), `label` its label:
// "pi system 2 (perpendicular)".
std::string piSystemTitle(std::size_t index, const std::string& label);

// The totals of an engine's molecule (one compound a pi system).
MoleculeTotals totalsOf(const MoleculeResult& molecule);

struct MoleculeResult {
    int number = 0;    // its place among the molecules of the command, from 1
    std::string name;    // its name (molecule_input.h: a title, else its SMILES); empty from a bare transcript
    std::string smiles;  // as given, or RDKit's of a MOL block; empty from a bare transcript
    std::vector<PiSystemResult> piSystems;
};

// A molecule of one pi system computed as one compound, as pimol's engine gives it.
MoleculeResult singleCompoundMolecule(int number, std::string name, CompoundResult compound);

}  // namespace pimol
