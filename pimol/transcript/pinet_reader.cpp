/*
 * Reading a pinet transcript: the banner, then for every molecule its header,
 * prompts, semimatrix echo and compound passes, each pass's report blocks
 * ended by a pause and its totals, and the stop. Every record is matched
 * through the layout pinet prints it with.
 *
 * A run that stops on an error ends right after a prompt whose answer it could
 * not take, or after the replacements, when the diagonaliser gave up.
 */
#include <algorithm>
#include <cmath>

#include "console/orbital_storage.h"
#include "console/run_control.h"
#include "pimol/transcript/printed_layouts.h"
#include "pimol/transcript/program_readers.h"
#include "pinet/output_layouts.h"

namespace pimol {

namespace {

// The headings and prompts, as the reader compares them.
struct PinetTexts {
    std::vector<std::string> banner;
    std::string moleculeCountPrompt = headingText(pinet::MOLECULE_COUNT_PROMPT);
    std::string orbitalCountsPrompt = headingText(pinet::ORBITAL_COUNTS_PROMPT);
    std::string semimatrixPrompt = headingText(pinet::SEMIMATRIX_PROMPT);
    std::string semimatrixEcho = headingText(pinet::SEMIMATRIX_ECHO_HEADING);
    std::string derivativePrompt = headingText(pinet::DERIVATIVE_PROMPT);
    std::string parentOnlyPrompt = headingText(pinet::PARENT_ONLY_PROMPT);
    std::string modificationCountPrompt = headingText(pinet::MODIFICATION_COUNT_PROMPT);
    std::string parentHint = headingText(pinet::PARENT_HINT);
    std::string modificationsHeading = headingText(pinet::MODIFICATIONS_HEADING);
    std::string replacementPrompt = headingText(pinet::REPLACEMENT_PROMPT);
    std::string eigenvaluesHeading = headingText(pinet::EIGENVALUES_HEADING);
    std::string eigenfunctionsHeading = headingText(pinet::EIGENFUNCTIONS_HEADING);
    std::string chargesHeading = headingText(pinet::CHARGES_HEADING);
    std::string freeValenceHeading = headingText(pinet::FREE_VALENCE_HEADING);
    std::string bondOrderHeading = headingText(pinet::BOND_ORDER_HEADING);

    PinetTexts() {
        for (const console::RecordLayout& line : pinet::BANNER) banner.push_back(headingText(line));
    }
};

const PinetTexts& texts() {
    static const PinetTexts shown;
    return shown;
}

// The values of one statement, each a whole number.
std::vector<int> wholeNumbers(const std::vector<double>& values) {
    return std::vector<int>(values.begin(), values.end());
}

// The echoed row i of the semimatrix: i one-digit fields.
std::optional<std::vector<int>> semimatrixRow(std::span<const Record> records, int row) {
    std::optional<PrintedStatement> echo = matchStatement(records, pinet::SEMIMATRIX_ECHO_ROW, row);
    if (!echo) return std::nullopt;
    std::vector<int> digits = wholeNumbers(echo->values);
    for (int digit : digits)
        if (digit < 0 || digit > 9) return std::nullopt;
    return digits;
}

std::optional<Replacement> replacementEcho(std::span<const Record> records) {
    std::optional<PrintedStatement> echo = matchStatement(records, pinet::REPLACEMENT_ECHO, 3);
    if (!echo) return std::nullopt;
    return Replacement{static_cast<int>(echo->values[0]), static_cast<int>(echo->values[1]), echo->values[2]};
}

// The orbital-number header of a block, checked against the block's orbitals.
void orbitalNumbers(Reader& reader, int first, int count) {
    const std::string expected = "the orbital numbers " + std::to_string(first) + " to " + std::to_string(first + count - 1);
    const Record* header = reader.atEnd() ? nullptr : &reader.peek();
    std::vector<int> numbers = wholeNumbers(readStatement(reader, pinet::ORBITAL_NUMBERS, count, expected));
    for (int k = 0; k < count; ++k)
        if (numbers[k] != first + k) Reader::refuseRecord(*header, expected);
}

std::vector<double> valueList(Reader& reader, int count, std::string_view what) {
    return readStatement(reader, pinet::VALUE_LIST, count, std::to_string(count) + " values of the " + std::string(what));
}

// The row of one atom: its number and the block's first coefficients, and the
// rest in a statement of its own.
std::vector<double> coefficientRow(Reader& reader, int atom, int count) {
    const std::string expected = "the coefficients of atom " + std::to_string(atom);
    int onFirst = std::min(pinet::ROW_COEFFICIENTS, count);
    const Record* record = reader.atEnd() ? nullptr : &reader.peek();
    std::vector<double> row = readStatement(reader, pinet::COEFFICIENT_ROW, 1 + onFirst, expected);
    if (row.front() != atom) Reader::refuseRecord(*record, expected);
    row.erase(row.begin());
    if (count > onFirst) {
        std::vector<double> rest = readStatement(reader, pinet::COEFFICIENT_ROW_CONTINUED, count - onFirst, expected);
        row.insert(row.end(), rest.begin(), rest.end());
    }
    return row;
}

// One report block: the energies and coefficients of orbitals first to
// first + count - 1, ended by the pause.
void reportBlock(Reader& reader, int orbitalCount, int first, int count, PrintedCompound& compound) {
    reader.expect(texts().eigenvaluesHeading);
    orbitalNumbers(reader, first, count);
    std::vector<double> energies = valueList(reader, count, "eigenvalues");
    reader.expect(texts().eigenfunctionsHeading);
    orbitalNumbers(reader, first, count);
    std::vector<std::vector<double>> rows;
    for (int atom = 1; atom <= orbitalCount; ++atom) rows.push_back(coefficientRow(reader, atom, count));
    reader.expect(console::PAUSE_TEXT);
    for (int k = 0; k < count; ++k) {
        PrintedOrbital orbital{first + k, energies[k], {}};
        for (const std::vector<double>& row : rows) orbital.coefficients.push_back(row[k]);
        compound.orbitals.push_back(std::move(orbital));
    }
}

std::vector<std::vector<double>> symmetricFromLower(const std::vector<double>& lower, int n) {
    std::vector<std::vector<double>> matrix(n, std::vector<double>(n));
    size_t at = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j <= i; ++j) matrix[i][j] = matrix[j][i] = lower[at++];
    return matrix;
}

void results(Reader& reader, int orbitalCount, PrintedCompound& compound) {
    compound.totalPiEnergy = readStatement(reader, pinet::ENERGY, 1, "the total pi-electron energy").front();
    reader.expect(texts().chargesHeading);
    compound.charges = valueList(reader, orbitalCount, "charges");
    reader.expect(texts().freeValenceHeading);
    compound.freeValences = valueList(reader, orbitalCount, "free valency indices");
    reader.expect(texts().bondOrderHeading);
    compound.bondOrders =
        symmetricFromLower(valueList(reader, orbitalCount * (orbitalCount + 1) / 2, "bond orders"), orbitalCount);
}

// The filled orbitals, from the densities on the diagonal of the bond orders
// (each filled orbital puts two electrons in all); checked against the total
// energy, twice the sum of the lowest `filled` energies.
int filledOrbitalsOf(const PrintedCompound& compound, const Record& energyRecord) {
    double electrons = 0;
    for (size_t i = 0; i < compound.bondOrders.size(); ++i) electrons += compound.bondOrders[i][i];
    if (!std::isfinite(electrons)) Reader::refuseRecord(energyRecord, "densities that can be read, to count the electrons");
    int filled = static_cast<int>(std::lround(electrons / 2));
    double energy = 0;
    for (int k = 0; k < filled && k < static_cast<int>(compound.orbitals.size()); ++k)
        energy += 2 * compound.orbitals[k].energy;
    // Each printed energy is within 0.00005 of its value, the total too.
    double tolerance = 0.0001 * (filled + 1) + 1e-9;
    if (std::isfinite(compound.totalPiEnergy) && std::abs(energy - compound.totalPiEnergy) > tolerance)
        Reader::refuseRecord(energyRecord, "twice the sum of the lowest " + std::to_string(filled) +
                                               " energies, for the " + std::to_string(filled) +
                                               " filled orbitals the densities show");
    return filled;
}

std::string whereIn(const PrintedMolecule& molecule, int pass) {
    std::string where = "molecule " + std::to_string(molecule.number);
    if (pass > 0) where += ", compound " + std::to_string(pass);
    return where;
}

// One compound pass, or the place where the run stopped inside it. Returns
// false when the run stopped.
bool compoundPass(Reader& reader, PrintedMolecule& molecule, int pass, std::optional<Stop>& stop) {
    PrintedCompound compound;
    compound.pass = pass;
    const std::string where = whereIn(molecule, pass);
    reader.expect(texts().modificationCountPrompt);
    const Record* lastRead = &reader.expect(texts().parentHint);
    reader.takeTyped(Typed::numbers);
    if (reader.stopsAfter(*lastRead, where, stop)) return false;
    if (reader.nextIs(texts().modificationsHeading)) {
        reader.take();
        while (reader.nextIs(texts().replacementPrompt)) {
            const Record& prompt = reader.take();
            // A typed replacement is numbers too; only the echo fits its columns.
            if (!reader.atEnd() && !replacementEcho(reader.rest())) reader.takeTyped(Typed::numbers);
            if (reader.stopsAfter(prompt, where, stop)) return false;
            std::optional<Replacement> replacement = replacementEcho(reader.rest());
            if (!replacement) reader.refuse("the echo of a replacement: row, column, value");
            const Record& echo = reader.take();
            compound.replacements.push_back(*replacement);
            lastRead = &echo;
            // A replacement outside the matrix is refused after its echo.
            if (reader.stopsAfter(echo, where, stop)) return false;
        }
        if (compound.replacements.empty()) reader.refuse("\"" + texts().replacementPrompt + "\"");
    }
    // The diagonaliser may still give up on the values read.
    if (reader.stopsAfter(*lastRead, where, stop)) return false;
    const int n = molecule.orbitalCount;
    for (int first = 1;; first += pinet::REPORT_BLOCK_WIDTH) {
        reportBlock(reader, n, first, std::max(0, std::min(pinet::REPORT_BLOCK_WIDTH, n - first + 1)), compound);
        if (first + pinet::REPORT_BLOCK_WIDTH > n) break;
    }
    const Record* energyRecord = reader.atEnd() ? nullptr : &reader.peek();
    results(reader, n, compound);
    int filled = filledOrbitalsOf(compound, *energyRecord);
    if (!molecule.filledOrbitals) molecule.filledOrbitals = filled;
    if (*molecule.filledOrbitals != filled)
        Reader::refuseRecord(*energyRecord, "a compound with the " + std::to_string(*molecule.filledOrbitals) +
                                                " filled orbitals of the molecule's first compound");
    molecule.compounds.push_back(std::move(compound));
    return true;
}

// The molecule after its header; returns false when the run stopped in it.
bool moleculeBody(Reader& reader, PrintedMolecule& molecule, std::optional<Stop>& stop) {
    const std::string where = whereIn(molecule, 0);
    const Record& countsPrompt = reader.expect(texts().orbitalCountsPrompt);
    reader.takeTyped(Typed::numbers);
    if (reader.stopsAfter(countsPrompt, where, stop)) return false;
    const Record& semimatrixPrompt = reader.expect(texts().semimatrixPrompt);
    reader.takeTyped(Typed::lines);
    if (reader.stopsAfter(semimatrixPrompt, where, stop)) return false;
    reader.expect(texts().semimatrixEcho);
    for (int row = 1; row <= console::MAX_ORBITALS && !reader.atEnd(); ++row) {
        std::optional<std::vector<int>> digits = semimatrixRow(reader.rest(), row);
        if (!digits) break;
        reader.take();
        molecule.connectivity.push_back(std::move(*digits));
    }
    molecule.orbitalCount = static_cast<int>(molecule.connectivity.size());
    reader.expect(texts().derivativePrompt);
    const Record& derivativePrompt = reader.expect(texts().parentOnlyPrompt);
    reader.takeTyped(Typed::numbers);
    if (reader.stopsAfter(derivativePrompt, where, stop)) return false;
    for (int pass = 1; reader.nextIs(texts().modificationCountPrompt); ++pass)
        if (!compoundPass(reader, molecule, pass, stop)) return false;
    return true;
}

}  // namespace

bool startsPinet(const Reader& reader) { return reader.nextIs(texts().banner.front()); }

std::string pinetStart() { return texts().banner.front(); }

PinetResults readPinet(Reader& reader) {
    PinetResults run;
    for (const std::string& line : texts().banner) reader.expect(line);
    const Record& countPrompt = reader.expect(texts().moleculeCountPrompt);
    reader.takeTyped(Typed::numbers);
    if (reader.stopsAfter(countPrompt, "the count of molecules", run.stop)) return run;
    while (std::optional<PrintedStatement> header = matchStatement(reader.rest(), pinet::MOLECULE_HEADER, 1)) {
        PrintedMolecule molecule;
        molecule.number = static_cast<int>(run.molecules.size()) + 1;
        if (header->values.front() != molecule.number)
            Reader::refuseRecord(reader.peek(), "the header of molecule " + std::to_string(molecule.number));
        reader.take();
        bool finished = moleculeBody(reader, molecule, run.stop);
        run.molecules.push_back(std::move(molecule));
        if (!finished) return run;
    }
    reader.expect(console::STOP_TEXT);
    reader.expectEnd("the stop message");
    return run;
}

}  // namespace pimol
