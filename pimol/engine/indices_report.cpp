/*
 * The indices' report block and summary line, from the same table and the
 * same wording of each index.
 */
#include "pimol/engine/indices_report.h"

#include <algorithm>

#include "pimol/engine/report_text.h"

namespace pimol {

namespace {

// Columns of at most this many polarisabilities, as pinet blocks its orbitals.
constexpr std::size_t POLARIZABILITY_COLUMNS = 10;

// Takes an optional so that absent numbers and present ones go through the same formatting;
// valueOf passes a plain double, which converts implicitly and so is never absent.
std::string value(const std::optional<double>& number) {
    return number ? line("%.4f", shown(*number)) : "-";
}

// An empty vector means the whole index is absent, so every atom gets "-". A vector that is not
// empty must reach index r, because the subscript is unchecked.
std::string valueOf(const std::vector<double>& values, std::size_t r) {
    return values.empty() ? "-" : value(values[r]);
}

std::string multiplicityName(int multiplicity) {
    static const char* const NAMES[] = {"singlet", "doublet", "triplet", "quartet", "quintet"};
    std::string number = "multiplicity " + std::to_string(multiplicity);
    // The range test guards the array subscript as well as choosing the wording: 3 gives "triplet
    // (multiplicity 3)", while 6, or a value below 1, gives the bare number.
    return multiplicity >= 1 && multiplicity <= 5 ? std::string(NAMES[multiplicity - 1]) + " (" + number + ")" : number;
}

// "absent (why)" for an index that is not given.
std::string absent(const HuckelIndices& indices, std::string_view index) {
    // The lookup yields a null pointer when no reason was recorded under this name, and the text
    // then falls back to "not given".
    const std::string* reason = undefinedReason(indices, index);
    return "none (" + (reason ? *reason : std::string("not given")) + ")";
}

// A degenerate level lists all its orbitals: {2, 3} at -1 reads "orbitals 2, 3 at x = -1.0000".
// The index name is needed only to find the reason when the level is absent.
std::string levelText(const HuckelIndices& indices, std::string_view index, const std::optional<FrontierLevel>& level) {
    if (!level) return absent(indices, index);
    std::string numbers;
    for (int number : level->orbitals) numbers += (numbers.empty() ? "" : ", ") + std::to_string(number);
    return (level->orbitals.size() > 1 ? "orbitals " : "orbital ") + numbers +
           line(" at x = %.4f", shown(level->energy));
}

std::string frontier(const HuckelIndices& indices) {
    return "  HOMO, the highest level holding electrons: " + levelText(indices, HOMO_NAME, indices.homo) + "\n  SOMO: " +
           levelText(indices, SOMO_NAME, indices.somo) + "\n  LUMO, the lowest empty level: " + levelText(indices, LUMO_NAME, indices.lumo) +
           "\n  gap E(LUMO) - E(HOMO): " +
           (indices.gap ? line("%.4f |beta|, positive", shown(*indices.gap)) : absent(indices, GAP_NAME)) + "\n";
}

std::string delocalization(const CompoundResult& result, const HuckelIndices& indices) {
    if (!indices.delocalizationEnergy)
        return "  delocalisation energy: " + absent(indices, DELOCALIZATION_ENERGY_NAME) + "\n";
    // E_ref is not carried in either argument, so it is recovered from E_deloc = E_ref - E_pi. For
    // benzene, 2 + (-8) = -6.
    double reference = *indices.delocalizationEnergy + result.totalPiEnergy;
    return line("  delocalisation energy: %.4f |beta| = E_ref - E_pi, positive where delocalisation stabilises\n"
                      "  (E_ref %.4f, the localised pi energy of the most stable Kekule structure; E_pi %.4f)\n",
                      shown(*indices.delocalizationEnergy), shown(reference), shown(result.totalPiEnergy));
}

// No row may have more cells than there are headings, since the widths are sized from the headings
// and indexed by cell.
std::string tableText(const IndexTable& table) {
    std::vector<std::size_t> widths;
    for (const std::string& heading : table.headings) widths.push_back(heading.size());
    for (const auto& row : table.rows)
        for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
    // Call this only once the widths cover every row: the padding is an unsigned difference, which
    // would wrap for a cell wider than its column. A "2.5359" under "L radical" gets three spaces
    // of padding after the two that separate columns.
    auto rowText = [&widths, &table](const std::vector<std::string>& cells) {
        std::string text;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            std::string padding(widths[c] - cells[c].size(), ' ');
            text += "  " + (c == table.textColumn ? cells[c] + padding : padding + cells[c]);
        }
        return text + "\n";
    };
    std::string text = table.caption + "\n" + rowText(table.headings);
    for (const auto& row : table.rows) text += rowText(row);
    return text;
}

std::string polarizabilityText(const HuckelIndices& indices) {
    if (!indices.polarizability) return "\natom-atom polarisabilities: " + absent(indices, POLARIZABILITY_NAME) + "\n";
    const auto& pi = *indices.polarizability;
    std::string text =
        "\natom-atom polarisabilities pi_rs = dq_r/dh_s in 1/|beta| (row r, column s): the change of atom r's pi\n"
        "density as atom s is made more electronegative (h_s up, alpha_s = alpha + h_s beta lower)\n";
    // Each pass prints every row for one block of columns, so 23 atoms give columns 1-10, 11-20
    // and 21-23. The matrix must be square, as its row count also bounds the columns.
    for (std::size_t first = 0; first < pi.size(); first += POLARIZABILITY_COLUMNS) {
        std::size_t last = std::min(pi.size(), first + POLARIZABILITY_COLUMNS);
        // Seven characters, the width of the "  r %3zu" row label below, so that the column
        // numbers line up with the values.
        text += "      s";
        for (std::size_t s = first; s < last; ++s) text += line("  %7zu", s + 1);
        text += "\n";
        for (std::size_t r = 0; r < pi.size(); ++r) {
            text += line("  r %3zu", r + 1);
            for (std::size_t s = first; s < last; ++s) {
                text += "  ";
                appendFixed(text, pi[r][s], 7);
            }
            text += "\n";
        }
    }
    return text;
}

}  // namespace

// The localisation list needs an entry for every atom, empty where there is no value, whereas the
// density vectors may be wholly empty. Cells must follow the order of the headings, with the
// element second to match the default textColumn.
IndexTable atomIndexTable(const CompoundResult& result, const HuckelIndices& indices) {
    IndexTable table{
        "localisation energies L = E_pi(the molecule without the atom) - E_pi in |beta|, positive, the smaller the\n"
        "easier the attack (carbon only; the residual keeps n - 2, n, n - 1 pi electrons); HOMO (LUMO) density =\n"
        "the sum of the atom's c^2 over the orbitals of the HOMO (LUMO) level",
        {"atom", "element", "L electrophilic", "L nucleophilic", "L radical", "HOMO density", "LUMO density"},
        {}};
    for (std::size_t r = 0; r < result.atoms.size(); ++r) {
        const std::optional<Localization>& l = indices.localization[r];
        table.rows.push_back({std::to_string(result.atoms[r].number), result.atoms[r].element,
                              l ? value(l->electrophilic) : "-", l ? value(l->nucleophilic) : "-",
                              l ? value(l->radical) : "-", valueOf(indices.homoDensity, r),
                              valueOf(indices.lumoDensity, r)});
    }
    return table;
}

std::string indicesSummary(const CompoundResult& result, const HuckelIndices& indices) {
    // The optionals are tested here although value() handles absence itself, so that no unit
    // follows a "-".
    return line("E_pi %.4f |beta|", shown(result.totalPiEnergy)) + ", delocalisation energy " +
           (indices.delocalizationEnergy ? value(indices.delocalizationEnergy) + " |beta|" : "-") + ", gap " +
           (indices.gap ? value(indices.gap) + " |beta|" : "-") + ", " + multiplicityName(result.multiplicity);
}

std::string indicesReport(const CompoundResult& result, const HuckelIndices& indices) {
    std::string text = "\nindices: " + indicesSummary(result, indices) +
                       "\n(energies x in E = alpha + x |beta|, negative bonding)\n";
    text += delocalization(result, indices) + frontier(indices);
    // The table shows a missing localisation energy only as "-", so its reason is given here, and
    // the line is left out when none is recorded.
    if (const std::string* reason = undefinedReason(indices, LOCALIZATION_NAME))
        text += "  localisation energies in part: " + *reason + "\n";
    return text + "\n" + tableText(atomIndexTable(result, indices)) + polarizabilityText(indices);
}

}  // namespace pimol
