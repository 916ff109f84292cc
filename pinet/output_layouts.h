/*
 * The record layouts the topology program prints with: its banner, prompts,
 * echoes and report. They are the whole contract of a transcript, so whatever
 * reads one back (pimol) reads it through these same layouts and the two
 * cannot drift apart. Each section names the file that prints it.
 */
#pragma once

#include "console/record_layout.h"

namespace pinet {

using console::layout;
using console::RecordLayout;

/* === The banner and the molecule loop (run_driver.cpp) === */

inline constexpr RecordLayout BANNER[] = {
    layout(R"((" Program QAB"))"),
    layout(R"((" Adapted from"))"),
    layout(R"L((" E. Hueckel, Z. Physik 70, 204 (1931)"))L"),
    layout(R"L((" C. A. Coulson, Proc. Roy. Soc. A169, 413 (1939)"))L"),
    layout(R"L((" C. G. J. Jacobi, J. Reine Angew. Math. 30, 51 (1846)"))L"),
};
inline constexpr RecordLayout MOLECULE_COUNT_PROMPT = layout(R"((" Enter the number of molecules in I2 format."))");
inline constexpr RecordLayout MOLECULE_HEADER = layout(R"(("1", " MOLECULE NO.", I4))");
inline constexpr RecordLayout DERIVATIVE_PROMPT = layout(R"((" Enter the number of derivatives in I2 format"))");
inline constexpr RecordLayout PARENT_ONLY_PROMPT = layout(R"((" If only parent compound is wanted, enter 01"))");

/* === The topology and its echo (topology.cpp) === */

inline constexpr RecordLayout ORBITAL_COUNTS_PROMPT =
    layout(R"L((" Enter total orbitals and filled orbitals in 2(I3)"))L");
inline constexpr RecordLayout SEMIMATRIX_PROMPT = layout(R"((" Enter lower semimatrix row by row, I1 format"))");
inline constexpr RecordLayout SEMIMATRIX_ECHO_HEADING = layout(R"((" The lower semimatrix you have entered is"))");
// Row i of the echo, one statement of i digits.
inline constexpr RecordLayout SEMIMATRIX_ECHO_ROW = layout(R"((40I2))");

/* === A compound pass's replacements (modifications.cpp) === */

inline constexpr RecordLayout MODIFICATION_COUNT_PROMPT =
    layout(R"((" Enter number of elements to be modified, I2 format"))");
inline constexpr RecordLayout PARENT_HINT = layout(R"((" For parent compound only, hit enter "))");
inline constexpr RecordLayout MODIFICATIONS_HEADING = layout(R"((/, /, /, " MODIFICATIONS"))");
inline constexpr RecordLayout REPLACEMENT_PROMPT =
    layout(R"L((" Enter row (I2), column (I2), and new elememt (F6.3)"))L");
inline constexpr RecordLayout REPLACEMENT_ECHO = layout(R"((I3, 2X, I3, 3X, F7.3))");

/* === The report of one compound (report.cpp) === */

// Orbitals of one report block; a pause follows every block.
inline constexpr int REPORT_BLOCK_WIDTH = 10;
// Coefficient fields of one eigenfunction record; the rest of a row goes on in a second statement.
inline constexpr int ROW_COEFFICIENTS = 8;

inline constexpr RecordLayout EIGENVALUES_HEADING = layout(R"((/, " ", "Eigenvalues"))");
inline constexpr RecordLayout ORBITAL_NUMBERS = layout(R"((3X, "J=", 3X, I3, 8(7X, I3)))");
// Energies, charges, free valences and the bond orders' lower triangle.
inline constexpr RecordLayout VALUE_LIST = layout(R"((/, 3X, 8F8.4))");
inline constexpr RecordLayout EIGENFUNCTIONS_HEADING = layout(R"((/, " ", "Eigenfunctions"))");
inline constexpr RecordLayout COEFFICIENT_ROW = layout(R"((I4, 8F10.5))");
inline constexpr RecordLayout COEFFICIENT_ROW_CONTINUED = layout(R"((4X, 8F10.5))");
inline constexpr RecordLayout ENERGY = layout(R"((/, " ", "TOTAL PI-ELECTRON ENERGY=", F10.4))");
inline constexpr RecordLayout CHARGES_HEADING = layout(R"((/, " Charge densities"))");
inline constexpr RecordLayout FREE_VALENCE_HEADING = layout(R"((/, " Free valency indices"))");
inline constexpr RecordLayout BOND_ORDER_HEADING = layout(R"((" Bond order matrix"))");

}  // namespace pinet
