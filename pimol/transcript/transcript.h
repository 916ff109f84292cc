/*
 * What a saved pinet or piroot run says, read back from its console text.
 *
 * A transcript is the standard output of one run, saved from a pipe or from a
 * terminal with its carriage-control bytes (carriage returns, the form feed of
 * each new page). Both modes come down to the same records once the control
 * bytes are taken off and empty records dropped, so one reader serves both.
 * A session saved by a terminal recorder, with the echo of the typed answers
 * and the error report in it, reads too.
 *
 * Every number is the printed one, with the report's own decimals: energies
 * and the other lists to 4 decimals, coefficients to 5, piroot's roots and
 * coefficients to 8 significant digits. A field printed as asterisks (a value
 * too wide for it) reads as NaN.
 *
 * Energies are in units of |beta| relative to alpha, as pinet prints them:
 * a negative value is a bonding orbital.
 */
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "pimol/common/text_file.h"
#include "pimol/results/pi_results.h"

#include "pinet/output_layouts.h"
#include "piroot/output_layouts.h"

namespace pimol {

// The most a transcript read from a file may hold: the largest run pinet
// takes writes 77 MB in records of at most 132 characters; a terminal
// recording with its echo and pause commands stays within these too.
inline constexpr TextBounds TRANSCRIPT_BOUNDS{.bytes = 256 << 20, .lineBytes = 1 << 16};

// The decimals the reports print, which the values read back carry.
constexpr int LIST_DECIMALS = 4;         // energies, charges, free valences, bond orders
constexpr int COEFFICIENT_DECIMALS = 5;  // pinet's orbital coefficients
constexpr int REPLACEMENT_DECIMALS = 3;  // the echo of a replaced element
constexpr int ROOT_DIGITS = 8;           // piroot: significant digits of roots and coefficients

struct PrintedOrbital {
    int number = 0;                     // 1 = lowest
    double energy = 0;                  // the eigenvalue, 4 decimals
    std::vector<double> coefficients;   // one per atom, atom 1 first, 5 decimals
};

// One compound pass: the parent, or the parent with some replacements.
struct PrintedCompound {
    int pass = 0;  // 1-based within its molecule
    std::vector<Replacement> replacements;
    std::vector<PrintedOrbital> orbitals;   // ascending energy
    double totalPiEnergy = 0;
    std::vector<double> charges;       // 1 - pi-electron density, per atom
    std::vector<double> freeValences;  // per atom
    std::vector<std::vector<double>> bondOrders;  // symmetric N x N; the diagonal holds the densities
};

struct PrintedMolecule {
    int number = 0;          // as the molecule header shows it
    int orbitalCount = 0;    // N, one pi orbital an atom
    // Doubly filled orbitals. pinet does not echo it, so it is read back from the
    // first compound's densities (their sum is twice it) and checked against the
    // total energy; unknown when the molecule has no complete compound.
    std::optional<int> filledOrbitals;
    std::vector<std::vector<int>> connectivity;  // the echoed lower semimatrix, row i holds i digits
    std::vector<PrintedCompound> compounds;             // the complete ones
};

// Where a run that ended on an error stopped: after the last prompt it wrote.
struct Stop {
    int line = 0;               // the prompt's line in the transcript
    std::string prompt;         // the prompt's text
    std::string where;          // e.g. "molecule 1, compound 2"
    std::string message;        // pinet's error report when the transcript holds it, else empty
};

struct PinetResults {
    std::vector<PrintedMolecule> molecules;
    std::optional<Stop> stop;  // empty when the run reached its stop message
};

struct Root {
    int number = 0;
    double value = 0;                  // 8 significant digits
    std::vector<double> coefficients;  // component 1 first
};

struct PirootResults {
    std::vector<Root> roots;   // in printed (unsorted) order
    std::optional<Stop> stop;  // empty when every root was printed
};

using Transcript = std::variant<PinetResults, PirootResults>;

// A transcript that is cut short or is not one of ours: `what()` names the
// first record that does not fit (its line and its text) and what was expected.
class TranscriptRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the whole standard output of one pinet or piroot run.
Transcript readTranscript(std::string_view text);

}  // namespace pimol
