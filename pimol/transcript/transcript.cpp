/*
 * Reading a pinet or piroot transcript back into numbers.
 *
 * The text is first cut into records: a line feed ends a record, a carriage
 * return before it and the new-page bytes (form feed, backspace, blank,
 * carriage return) at its start are taken off, and records that hold nothing
 * but blanks are dropped. The terminal and the pipe mode differ only in where
 * empty records fall, so what is left is the same for both. The records are
 * then walked in the order the programs write them; every heading is matched
 * as printed and every number is taken from its own fixed columns, so that a
 * transcript either reads whole or is refused at the first record that does
 * not fit.
 *
 * A run that stops on an error ends right after a prompt whose answer it could
 * not take (or, for pinet, after the replacements, when the diagonaliser gave
 * up); its standard error, when saved with it, follows. Such a transcript
 * reads as the compounds that were complete and the place where it stopped.
 * A transcript that ends anywhere else was cut short and is refused.
 *
 * A session recorded at a terminal also holds the echo of every typed answer,
 * right after the prompt that asked for it; those lines are taken where a
 * read stands, and only there.
 */
#include "pimol/transcript/transcript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace pimol {

namespace {

// ===== The texts the programs print ========================================

constexpr std::string_view PINET_BANNER = "Program QAB";
constexpr std::string_view PINET_BANNER_REST[] = {
    "Adapted from",
    "E. Hueckel, Z. Physik 70, 204 (1931)",
    "C. A. Coulson, Proc. Roy. Soc. A169, 413 (1939)",
    "C. G. J. Jacobi, J. Reine Angew. Math. 30, 51 (1846)",
};
constexpr std::string_view MOLECULE_COUNT_PROMPT = "Enter the number of molecules in I2 format.";
constexpr std::string_view MOLECULE_HEADER = "MOLECULE NO.";
constexpr std::string_view ORBITAL_COUNTS_PROMPT = "Enter total orbitals and filled orbitals in 2(I3)";
constexpr std::string_view SEMIMATRIX_PROMPT = "Enter lower semimatrix row by row, I1 format";
constexpr std::string_view SEMIMATRIX_ECHO = "The lower semimatrix you have entered is";
constexpr std::string_view DERIVATIVE_COUNT_PROMPT[] = {
    "Enter the number of derivatives in I2 format",
    "If only parent compound is wanted, enter 01",
};
constexpr std::string_view MODIFICATION_COUNT_PROMPT[] = {
    "Enter number of elements to be modified, I2 format",
    "For parent compound only, hit enter",
};
constexpr std::string_view MODIFICATIONS_HEADING = "MODIFICATIONS";
constexpr std::string_view REPLACEMENT_PROMPT = "Enter row (I2), column (I2), and new elememt (F6.3)";
constexpr std::string_view EIGENVALUES_HEADING = "Eigenvalues";
constexpr std::string_view EIGENFUNCTIONS_HEADING = "Eigenfunctions";
constexpr std::string_view PAUSE_PROMPT = "Pause - Please enter a blank line (to continue) or a DOS command.";
constexpr std::string_view ENERGY_LABEL = "TOTAL PI-ELECTRON ENERGY=";
constexpr std::string_view CHARGES_HEADING = "Charge densities";
constexpr std::string_view FREE_VALENCE_HEADING = "Free valency indices";
constexpr std::string_view BOND_ORDER_HEADING = "Bond order matrix";

constexpr std::string_view PIROOT_BANNER = "INPUT IS FORMAT-FREE, SEPARATE WITH COMMAS";
constexpr std::string_view NAME_PROMPT = "INPUT COMPOUND NAME (Test input is \"ethene\")";
constexpr std::string_view DIMENSION_PROMPT = "INPUT MATRIX DIMENSION (Test input is \"2\")";
constexpr std::string_view ELEMENT_PROMPT = "INP MAT ELEM, ONE LINE EACH (Test inp. \"1,2,1.0,99\")";
constexpr std::string_view ROOT_LABEL = "ROOT NO.";
constexpr std::string_view WAVE_FUNCTION_LABEL = "COEFFICIENTS OF WAVE FUNCTION (";

// How the programs' error reports on standard error begin, for a transcript
// saved with both streams.
constexpr std::string_view ERROR_STARTS[] = {"run-time error ", "input out of range:", "diagonalisation stopped:"};
constexpr std::string_view ERROR_DESCRIPTION_START = "- ";

// Field widths of the report, in visible columns (the carriage-control column
// of each layout is not shown).
constexpr int VALUES_PER_RECORD = 8;
constexpr int LIST_INDENT = 2;     // (/, 3X, 8F8.4)
constexpr int LIST_WIDTH = 8;
constexpr int ROW_INDENT = 3;      // (I4, 8F10.5) and (4X, 8F10.5)
constexpr int COEFFICIENT_WIDTH = 10;
constexpr int ENERGY_WIDTH = 10;   // F10.4
constexpr int REPORT_BLOCK_WIDTH = 10;
constexpr int MAX_ORBITALS = 20;   // the most either program holds
constexpr int NUMBER_FIELD = 10;   // 8(7X, I3) in the orbital-number header

// ===== Records ==============================================================

// A record points into the transcript's text, which outlives the reading.
struct Record {
    int line = 0;            // 1-based line of the transcript
    std::string_view text;   // what the console shows of it
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Without its leading and trailing blanks and tabs. (A loop of its own: the
// library's find_first_not_of searches the set of blanks once per character,
// and a transcript has some hundred thousand fields to trim.)
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The text a console shows of one line: a carriage return returns the cursor,
// so only what follows the last one inside the line is seen; the form feed and
// backspace of a new page show nothing. A terminal's own output translation
// (a line feed sent as carriage return and line feed) doubles the carriage
// return at the line's end, as a session recorder saves it.
std::string_view shownText(std::string_view line) {
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t lastReturn = line.rfind('\r');
    if (lastReturn != std::string_view::npos) line.remove_prefix(lastReturn + 1);
    return line;
}

bool isPageControl(std::string_view line) {
    return line.find_first_not_of("\r\f\b ") == std::string_view::npos;
}

std::string quoted(std::string_view text) {
    constexpr size_t SHOWN = 60;
    std::string shown;
    for (char c : text.substr(0, SHOWN)) {
        if (static_cast<unsigned char>(c) < 0x20) {
            static constexpr char HEX[] = "0123456789abcdef";
            shown += "\\x";
            shown += HEX[(c >> 4) & 0xf];
            shown += HEX[c & 0xf];
        } else {
            shown += c;
        }
    }
    if (text.size() > SHOWN) shown += "...";
    return "\"" + shown + "\"";
}

// The non-empty records of `text`. A last line without its line feed is a
// record cut in the middle; `cutRecord` receives it.
std::vector<Record> splitRecords(std::string_view text, std::optional<Record>& cutRecord) {
    std::vector<Record> records;
    records.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')));
    int line = 0;
    while (!text.empty()) {
        ++line;
        size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (end == std::string_view::npos) {
            cutRecord = Record{line, shownText(raw)};
            break;
        }
        // The new page's form feed and backspace come before the record's own
        // carriage return; a line of nothing but such bytes shows nothing.
        if (isPageControl(raw)) continue;
        std::string_view shown = shownText(raw);
        if (trimmed(shown).empty()) continue;
        records.push_back({line, shown});
    }
    return records;
}

// ===== Fields ===============================================================

// A number in a fixed-point or exponent field, e.g. "-.5000", "10.0000",
// ".16180340E+01"; asterisks (a value too wide for its field) give NaN.
std::optional<double> realField(std::string_view field) {
    field = trimmed(field);
    if (field.empty()) return std::nullopt;
    if (field.find_first_not_of('*') == std::string_view::npos) return std::numeric_limits<double>::quiet_NaN();
    // The report writes no digit before the point ("-.5000"), which
    // from_chars wants; the whole field must be the number, with its point.
    std::string normal(field);
    size_t digitsAt = normal[0] == '-' ? 1 : 0;
    if (digitsAt < normal.size() && normal[digitsAt] == '.') normal.insert(digitsAt, "0");
    double value = 0;
    auto [end, error] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (error != std::errc() || end != normal.data() + normal.size()) return std::nullopt;
    if (normal.find('.') == std::string::npos) return std::nullopt;
    return value;
}

std::optional<int> integerField(std::string_view field) {
    field = trimmed(field);
    int value = 0;
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return value;
}

// The text of `record` cut into fields of `width` columns after `indent`
// columns that must be blank; empty when it does not divide that way.
std::optional<std::vector<std::string_view>> fixedFields(std::string_view text, int indent, int width) {
    if (static_cast<int>(text.size()) < indent || !trimmed(text.substr(0, indent)).empty()) return std::nullopt;
    text.remove_prefix(indent);
    if (text.size() % width != 0) return std::nullopt;
    std::vector<std::string_view> fields;
    for (size_t at = 0; at < text.size(); at += width) fields.push_back(text.substr(at, width));
    return fields;
}

std::optional<std::vector<double>> realFields(std::string_view text, int indent, int width) {
    auto fields = fixedFields(text, indent, width);
    if (!fields) return std::nullopt;
    std::vector<double> values;
    for (std::string_view field : *fields) {
        std::optional<double> value = realField(field);
        if (!value) return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

// ===== The walk over the records ============================================

// What a user types for a read: numbers in fixed columns or free form.
constexpr std::string_view TYPED_NUMBER_CHARACTERS = " \t0123456789+-.,/EeDd";

enum class Typed { numbers, lines, name };

class Reader {
public:
    Reader(std::vector<Record> records, std::optional<Record> cutRecord)
        : records_(std::move(records)), cutRecord_(std::move(cutRecord)) {}

    bool atEnd() const { return at_ == records_.size(); }
    const Record& peek() const { return records_[at_]; }
    const Record& take() { return records_[at_++]; }

    bool nextIs(std::string_view heading) const { return !atEnd() && trimmed(peek().text) == heading; }
    bool nextStartsWith(std::string_view start) const {
        return !atEnd() && trimmed(peek().text).starts_with(start);
    }

    // Takes the record `heading`, or refuses the transcript.
    const Record& expect(std::string_view heading) {
        if (!nextIs(heading)) refuse("\"" + std::string(heading) + "\"");
        return take();
    }

    // Takes the next record for a caller that parses it, or refuses at the end.
    const Record& expectAny(std::string_view expected) {
        if (atEnd()) refuse(expected);
        return take();
    }

    [[noreturn]] void refuse(std::string_view expected) const {
        if (!atEnd()) refuseRecord(peek(), expected);
        if (cutRecord_)
            throw TranscriptRefused("line " + std::to_string(cutRecord_->line) + ": the transcript is cut short in the record " +
                                    quoted(cutRecord_->text) + " (expected " + std::string(expected) + ")");
        if (records_.empty()) throw TranscriptRefused("the transcript is empty (expected " + std::string(expected) + ")");
        throw TranscriptRefused("the transcript is cut short after line " + std::to_string(lastLine()) + ": expected " +
                                std::string(expected));
    }

    [[noreturn]] static void refuseRecord(const Record& record, std::string_view expected) {
        throw TranscriptRefused("line " + std::to_string(record.line) + ": " + quoted(record.text) +
                                " does not fit (expected " + std::string(expected) + ")");
    }

    // Takes the echo of what was typed for a read, as a terminal recording
    // holds it right after the prompt: lines of what the read's fields take
    // (one for `numbers`, any number for `lines`), or the one line of a name
    // that is not `nextPrompt`. Whatever single line is followed by the
    // program's error report and nothing else is an answer it could not take
    // (a terminal shows the error stream too).
    void takeTyped(Typed kind, std::string_view nextPrompt = {}) {
        for (int taken = 0; !atEnd(); ++taken) {
            std::string_view text = trimmed(peek().text);
            bool oneMore = taken == 0 || kind == Typed::lines;
            bool fits = kind == Typed::name ? text != nextPrompt : isTypedNumbers(text);
            bool refusedAnswer = taken == 0 && at_ + 1 < records_.size() && endsRunFrom(at_ + 1);
            if (!(oneMore && fits) && !refusedAnswer) return;
            take();
        }
    }

    // True when the run ended right here on an error: nothing follows but the
    // program's error report, if that was saved too. Fills `stop` then.
    bool stopsAfter(const Record& prompt, std::string where, std::optional<Stop>& stop) {
        if (cutRecord_ || !endsRunFrom(at_)) return false;
        std::string message;
        for (; at_ < records_.size(); take()) message += (message.empty() ? "" : " ") + std::string(trimmed(peek().text));
        stop = Stop{prompt.line, std::string(trimmed(prompt.text)), std::move(where), std::move(message)};
        return true;
    }

    void expectEnd(std::string_view after) const {
        if (!atEnd()) refuse("nothing after " + std::string(after));
        if (cutRecord_) refuse("nothing after " + std::string(after));
    }

private:
    int lastLine() const { return records_.empty() ? 0 : records_.back().line; }

    // Whether the records from `at` on are only an error report (or none).
    bool endsRunFrom(size_t at) const {
        if (at >= records_.size()) return true;
        std::string_view first = trimmed(records_[at].text);
        bool isReport = false;
        for (std::string_view start : ERROR_STARTS) isReport = isReport || first.starts_with(start);
        if (!isReport) return false;
        ++at;
        if (at < records_.size() && trimmed(records_[at].text).starts_with(ERROR_DESCRIPTION_START)) ++at;
        return at == records_.size();
    }

    static bool isTypedNumbers(std::string_view text) {
        return text.find_first_not_of(TYPED_NUMBER_CHARACTERS) == std::string_view::npos;
    }

    std::vector<Record> records_;
    std::optional<Record> cutRecord_;
    size_t at_ = 0;
};

// ===== pinet ================================================================

// The echoed rows of the semimatrix: row i holds i one-digit fields, (40I2)
// with its first column taken by the carriage control.
std::optional<std::vector<int>> semimatrixRow(std::string_view text, size_t row) {
    if (text.size() != 2 * row - 1) return std::nullopt;
    std::vector<int> digits;
    for (size_t i = 0; i < row; ++i) {
        char digit = text[2 * i];
        if (digit < '0' || digit > '9' || (i > 0 && text[2 * i - 1] != ' ')) return std::nullopt;
        digits.push_back(digit - '0');
    }
    return digits;
}

// The echo of one replacement, (I3, 2X, I3, 3X, F7.3).
std::optional<Replacement> replacementEcho(std::string_view text) {
    if (text.size() != 17 || !trimmed(text.substr(2, 2)).empty() || !trimmed(text.substr(7, 3)).empty())
        return std::nullopt;
    std::optional<int> row = integerField(text.substr(0, 2));
    std::optional<int> column = integerField(text.substr(4, 3));
    std::optional<double> value = realField(text.substr(10, 7));
    if (!row || !column || !value) return std::nullopt;
    return Replacement{*row, *column, *value};
}

// The orbital-number header (3X, "J=", 3X, I3, 8(7X, I3)): nine numbers on
// its first record, the rest on the next, each checked against `first`.
void orbitalNumbers(Reader& reader, int first, int count) {
    const std::string expected = "the orbital numbers " + std::to_string(first) + " to " + std::to_string(first + count - 1);
    const Record& header = reader.expectAny(expected);
    std::string_view text = header.text;
    if (!text.starts_with("  J=")) Reader::refuseRecord(header, expected);
    std::string_view rest = text.substr(4);
    int next = first;
    auto takeNumbers = [&](std::string_view fields, int firstWidth, const Record& record) {
        int width = firstWidth;
        while (!fields.empty()) {
            if (static_cast<int>(fields.size()) < width) Reader::refuseRecord(record, expected);
            std::optional<int> number = integerField(fields.substr(0, width));
            if (!number || *number != next || next >= first + count) Reader::refuseRecord(record, expected);
            ++next;
            fields.remove_prefix(width);
            width = NUMBER_FIELD;
        }
    };
    takeNumbers(rest, 6, header);
    if (next < first + count) {
        const Record& more = reader.expectAny(expected);
        takeNumbers(more.text, NUMBER_FIELD - 1, more);
    }
    if (next != first + count) Reader::refuseRecord(header, expected);
}

// A list of (/, 3X, 8F8.4): `count` values, eight a record.
std::vector<double> valueList(Reader& reader, int count, std::string_view what) {
    std::vector<double> values;
    while (static_cast<int>(values.size()) < count) {
        int onRecord = std::min(VALUES_PER_RECORD, count - static_cast<int>(values.size()));
        const std::string expected = std::to_string(onRecord) + " values of the " + std::string(what);
        const Record& record = reader.expectAny(expected);
        auto fields = realFields(record.text, LIST_INDENT, LIST_WIDTH);
        if (!fields || static_cast<int>(fields->size()) != onRecord) Reader::refuseRecord(record, expected);
        values.insert(values.end(), fields->begin(), fields->end());
    }
    return values;
}

// The row of one atom, (I4, 8F10.5), with its coefficients past the eighth on
// a record of its own, (4X, 8F10.5).
std::vector<double> coefficientRow(Reader& reader, int atom, int count) {
    const std::string expected = "the coefficients of atom " + std::to_string(atom);
    const Record& record = reader.expectAny(expected);
    std::string_view text = record.text;
    std::optional<int> number = integerField(text.substr(0, ROW_INDENT));
    std::string_view afterNumber = text.size() < ROW_INDENT ? std::string_view() : text.substr(ROW_INDENT);
    auto first = realFields(afterNumber, 0, COEFFICIENT_WIDTH);
    int onFirst = std::min(VALUES_PER_RECORD, count);
    if (!number || *number != atom || !first || static_cast<int>(first->size()) != onFirst)
        Reader::refuseRecord(record, expected);
    std::vector<double> coefficients = *first;
    if (count > onFirst) {
        const Record& more = reader.expectAny(expected);
        auto rest = realFields(more.text, ROW_INDENT, COEFFICIENT_WIDTH);
        if (!rest || static_cast<int>(rest->size()) != count - onFirst) Reader::refuseRecord(more, expected);
        coefficients.insert(coefficients.end(), rest->begin(), rest->end());
    }
    return coefficients;
}

// One report block: the energies and coefficients of orbitals first to
// first + count - 1, ended by the pause.
void reportBlock(Reader& reader, int orbitalCount, int first, int count, Compound& compound) {
    reader.expect(EIGENVALUES_HEADING);
    orbitalNumbers(reader, first, count);
    std::vector<double> energies = valueList(reader, count, "eigenvalues");
    reader.expect(EIGENFUNCTIONS_HEADING);
    orbitalNumbers(reader, first, count);
    std::vector<std::vector<double>> rows;
    for (int atom = 1; atom <= orbitalCount; ++atom) rows.push_back(coefficientRow(reader, atom, count));
    reader.expect(PAUSE_PROMPT);
    for (int k = 0; k < count; ++k) {
        Orbital orbital{first + k, energies[k], {}};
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

void results(Reader& reader, int orbitalCount, Compound& compound) {
    const Record& energy = reader.expectAny("the total pi-electron energy");
    std::string_view text = trimmed(energy.text);
    std::optional<double> value;
    if (text.starts_with(ENERGY_LABEL)) {
        // The field is right-justified in ten columns after the label.
        std::string_view field = energy.text.substr(energy.text.find(ENERGY_LABEL) + ENERGY_LABEL.size());
        if (static_cast<int>(field.size()) == ENERGY_WIDTH) value = realField(field);
    }
    if (!value) Reader::refuseRecord(energy, "\"" + std::string(ENERGY_LABEL) + "\" and the energy");
    compound.totalPiEnergy = *value;
    reader.expect(CHARGES_HEADING);
    compound.charges = valueList(reader, orbitalCount, "charges");
    reader.expect(FREE_VALENCE_HEADING);
    compound.freeValences = valueList(reader, orbitalCount, "free valency indices");
    reader.expect(BOND_ORDER_HEADING);
    compound.bondOrders =
        symmetricFromLower(valueList(reader, orbitalCount * (orbitalCount + 1) / 2, "bond orders"), orbitalCount);
}

// The filled orbitals, from the densities on the diagonal of the bond orders
// (each filled orbital puts two electrons in all); checked against the total
// energy, twice the sum of the lowest `filled` energies.
int filledOrbitalsOf(const Compound& compound, const Record& energyRecord) {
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

std::string whereIn(const MoleculeResults& molecule, int pass) {
    std::string where = "molecule " + std::to_string(molecule.number);
    if (pass > 0) where += ", compound " + std::to_string(pass);
    return where;
}

// One compound pass, or the place where the run stopped inside it. Returns
// false when the run stopped.
bool compoundPass(Reader& reader, MoleculeResults& molecule, int pass, std::optional<Stop>& stop) {
    Compound compound;
    compound.pass = pass;
    const std::string where = whereIn(molecule, pass);
    reader.expect(MODIFICATION_COUNT_PROMPT[0]);
    const Record* lastRead = &reader.expect(MODIFICATION_COUNT_PROMPT[1]);
    reader.takeTyped(Typed::numbers);
    if (reader.stopsAfter(*lastRead, where, stop)) return false;
    if (reader.nextIs(MODIFICATIONS_HEADING)) {
        reader.take();
        while (reader.nextIs(REPLACEMENT_PROMPT)) {
            const Record& prompt = reader.take();
            // A typed replacement is numbers too; only the echo fits its columns.
            if (!reader.atEnd() && !replacementEcho(reader.peek().text)) reader.takeTyped(Typed::numbers);
            if (reader.stopsAfter(prompt, where, stop)) return false;
            const Record& echo = reader.expectAny("the echo of a replacement");
            std::optional<Replacement> replacement = replacementEcho(echo.text);
            if (!replacement) Reader::refuseRecord(echo, "the echo of a replacement: row, column, value");
            compound.replacements.push_back(*replacement);
            lastRead = &echo;
            // A replacement outside the matrix is refused after its echo.
            if (reader.stopsAfter(echo, where, stop)) return false;
        }
        if (compound.replacements.empty()) reader.refuse("\"" + std::string(REPLACEMENT_PROMPT) + "\"");
    }
    // The diagonaliser may still give up on the values read.
    if (reader.stopsAfter(*lastRead, where, stop)) return false;
    const int n = molecule.orbitalCount;
    for (int first = 1;; first += REPORT_BLOCK_WIDTH) {
        reportBlock(reader, n, first, std::max(0, std::min(REPORT_BLOCK_WIDTH, n - first + 1)), compound);
        if (first + REPORT_BLOCK_WIDTH > n) break;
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
bool moleculeBody(Reader& reader, MoleculeResults& molecule, std::optional<Stop>& stop) {
    const std::string where = whereIn(molecule, 0);
    const Record& countsPrompt = reader.expect(ORBITAL_COUNTS_PROMPT);
    reader.takeTyped(Typed::numbers);
    if (reader.stopsAfter(countsPrompt, where, stop)) return false;
    const Record& semimatrixPrompt = reader.expect(SEMIMATRIX_PROMPT);
    reader.takeTyped(Typed::lines);
    if (reader.stopsAfter(semimatrixPrompt, where, stop)) return false;
    reader.expect(SEMIMATRIX_ECHO);
    for (size_t row = 1; row <= MAX_ORBITALS && !reader.atEnd(); ++row) {
        std::optional<std::vector<int>> digits = semimatrixRow(reader.peek().text, row);
        if (!digits) break;
        reader.take();
        molecule.connectivity.push_back(std::move(*digits));
    }
    molecule.orbitalCount = static_cast<int>(molecule.connectivity.size());
    reader.expect(DERIVATIVE_COUNT_PROMPT[0]);
    const Record& derivativePrompt = reader.expect(DERIVATIVE_COUNT_PROMPT[1]);
    reader.takeTyped(Typed::numbers);
    if (reader.stopsAfter(derivativePrompt, where, stop)) return false;
    for (int pass = 1; reader.nextIs(MODIFICATION_COUNT_PROMPT[0]); ++pass)
        if (!compoundPass(reader, molecule, pass, stop)) return false;
    return true;
}

PinetResults readPinet(Reader& reader) {
    PinetResults run;
    reader.expect(PINET_BANNER);
    for (std::string_view line : PINET_BANNER_REST) reader.expect(line);
    const Record& countPrompt = reader.expect(MOLECULE_COUNT_PROMPT);
    reader.takeTyped(Typed::numbers);
    if (reader.stopsAfter(countPrompt, "the count of molecules", run.stop)) return run;
    while (reader.nextStartsWith(MOLECULE_HEADER)) {
        const Record& header = reader.take();
        MoleculeResults molecule;
        molecule.number = static_cast<int>(run.molecules.size()) + 1;
        std::string_view number = trimmed(header.text).substr(MOLECULE_HEADER.size());
        if (integerField(number) != molecule.number || number.size() != 4)
            Reader::refuseRecord(header, "the header of molecule " + std::to_string(molecule.number));
        bool finished = moleculeBody(reader, molecule, run.stop);
        run.molecules.push_back(std::move(molecule));
        if (!finished) return run;
    }
    reader.expect(STOP_TEXT);
    reader.expectEnd("the stop message");
    return run;
}

// ===== piroot ===============================================================

// "ROOT NO.  1 =   .16180340E+01": (2X, "ROOT NO.", I3, " = ", E15.8).
std::optional<double> rootRecord(std::string_view text, int number) {
    text = trimmed(text);
    if (!text.starts_with(ROOT_LABEL)) return std::nullopt;
    text.remove_prefix(ROOT_LABEL.size());
    if (text.size() < 6 || integerField(text.substr(0, 3)) != number || text.substr(3, 3) != " = ") return std::nullopt;
    return realField(text.substr(6));
}

// "       1    1       .37174800E+00": (4X, I5, I5, E20.8).
std::optional<double> componentRecord(std::string_view text, int component, int root) {
    constexpr int INDENT = 3, INDEX_WIDTH = 5, VALUE_WIDTH = 20;
    if (text.size() != INDENT + 2 * INDEX_WIDTH + VALUE_WIDTH || !trimmed(text.substr(0, INDENT)).empty())
        return std::nullopt;
    if (integerField(text.substr(INDENT, INDEX_WIDTH)) != component ||
        integerField(text.substr(INDENT + INDEX_WIDTH, INDEX_WIDTH)) != root)
        return std::nullopt;
    return realField(text.substr(INDENT + 2 * INDEX_WIDTH));
}

// Twenty coefficients of 8 significant digits give a squared length within
// about 1e-7 of one; a missing component of a normalised vector far more.
constexpr double UNIT_LENGTH_TOLERANCE = 1e-5;

PirootResults readPiroot(Reader& reader) {
    PirootResults run;
    reader.expect(PIROOT_BANNER);
    const Record& namePrompt = reader.expect(NAME_PROMPT);
    reader.takeTyped(Typed::name, DIMENSION_PROMPT);
    if (reader.stopsAfter(namePrompt, "the matrix input", run.stop)) return run;
    const Record& dimensionPrompt = reader.expect(DIMENSION_PROMPT);
    reader.takeTyped(Typed::numbers);
    if (reader.stopsAfter(dimensionPrompt, "the matrix input", run.stop)) return run;
    const Record& elementPrompt = reader.expect(ELEMENT_PROMPT);
    reader.takeTyped(Typed::lines);
    if (reader.stopsAfter(elementPrompt, "the matrix input", run.stop)) return run;
    // The dimension is not echoed: the first root's coefficients show it.
    std::optional<int> dimension;
    for (int number = 1; !dimension || number <= *dimension; ++number) {
        reader.expect(PAUSE_PROMPT);
        const std::string rootExpected = "\"" + std::string(ROOT_LABEL) + "\" and root " + std::to_string(number);
        const Record& rootLine = reader.expectAny(rootExpected);
        std::optional<double> value = rootRecord(rootLine.text, number);
        if (!value) Reader::refuseRecord(rootLine, rootExpected);
        const std::string digits = std::to_string(number);  // in I3: at most 20 roots
        const std::string heading = std::string(WAVE_FUNCTION_LABEL) + std::string(3 - digits.size(), ' ') + digits + ")";
        reader.expect(heading);
        Root root{number, *value, {}};
        for (int component = 1; component <= dimension.value_or(MAX_ORBITALS); ++component) {
            const std::string expected = "component " + std::to_string(component) + " of root " + std::to_string(number);
            if (!dimension && component > 1 && (reader.atEnd() || reader.nextIs(PAUSE_PROMPT))) break;
            const Record& line = reader.expectAny(expected);
            std::optional<double> coefficient = componentRecord(line.text, component, number);
            if (!coefficient) Reader::refuseRecord(line, expected);
            root.coefficients.push_back(*coefficient);
        }
        // The first root's rows show the dimension; a vector that is not of unit
        // length tells a root cut short from the single root of a smaller matrix.
        double lengthSquared = 0;
        for (double coefficient : root.coefficients) lengthSquared += coefficient * coefficient;
        if (!(std::abs(lengthSquared - 1) <= UNIT_LENGTH_TOLERANCE))
            reader.refuse("component " + std::to_string(root.coefficients.size() + 1) + " of root " +
                          std::to_string(number) + " (its vector is not of unit length)");
        dimension = static_cast<int>(root.coefficients.size());
        run.roots.push_back(std::move(root));
    }
    reader.expectEnd("the last root");
    return run;
}

}  // namespace

std::optional<int> homoNumber(int filled, int orbitals) {
    if (filled < 1 || filled > orbitals) return std::nullopt;
    return filled;
}

std::optional<int> lumoNumber(int filled, int orbitals) {
    if (filled < 0 || filled + 1 > orbitals) return std::nullopt;
    return filled + 1;
}

Transcript readTranscript(std::string_view text) {
    std::optional<Record> cutRecord;
    std::vector<Record> records = splitRecords(text, cutRecord);
    Reader reader(std::move(records), std::move(cutRecord));
    if (reader.nextIs(PINET_BANNER)) return readPinet(reader);
    if (reader.nextIs(PIROOT_BANNER)) return readPiroot(reader);
    reader.refuse("the first record of a pinet or piroot run, \"" + std::string(PINET_BANNER) + "\" or \"" +
                  std::string(PIROOT_BANNER) + "\"");
}

}  // namespace pimol
