/*
 * Writing pinet's input records. A statement's values are walked through the
 * same layout pinet's read statement uses and rendered field by field with the
 * console's own number rendering: counts come out right-aligned in their
 * columns, every real with its decimal point (so no implied decimals can scale
 * it), and the semimatrix digits 80 to a record, resuming the layout exactly as
 * the reader does.
 */
#include "pimol/dialogue/dialogue.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "console/layout_walk.h"
#include "console/number_rendering.h"
#include "pimol/common/refusal.h"
#include "pinet/input_layouts.h"
#include "pinet/output_layouts.h"

namespace pimol {

namespace {

struct InputValue {
    bool integer = true;
    std::int32_t whole = 0;
    float real = 0.0f;
};

InputValue integerInput(std::int32_t value) { return {true, value, 0.0f}; }
InputValue realInput(float value) { return {false, 0, value}; }

// Renders one input statement into its records, each ended by a line feed.
struct RecordWriter {
    std::string& text;
    std::span<const InputValue> values;
    std::size_t next = 0;
    std::string record;
    bool overflow = false;  // some value did not fit its field

    bool more() const { return next < values.size(); }
    void nextRecord() {
        text += record;
        text += '\n';
        record.clear();
    }
    void skip(int columns) { record.append(columns, ' '); }
    void literal(std::string_view) {}  // input layouts hold no literal text
    [[noreturn]] void noField() { throw std::logic_error("an input layout without a field"); }

    bool field(const console::LayoutItem& item) {
        if (next == values.size()) return false;
        const InputValue& value = values[next++];
        std::size_t at = record.size();
        record.append(item.width, ' ');
        if (item.kind == console::ItemKind::Integer)
            console::renderInteger(record.data() + at, item.width, value.whole);
        else
            console::renderFixed(record.data() + at, item.width, item.decimals, value.real);
        overflow = overflow || record.find('*', at) != std::string::npos;
        return true;
    }
};

// Writes one statement; returns false when a value did not fit its field.
bool writeRecords(std::string& text, const console::RecordLayout& layout, std::span<const InputValue> values) {
    RecordWriter writer{text, values, 0, {}, false};
    console::walkLayout(layout, writer);
    writer.nextRecord();
    return !writer.overflow;
}

// Counts never overflow: at most MAX_DIALOGUE_MOLECULES molecules, 99 replacements, MAX_PI_ATOMS orbitals.
void writeCount(std::string& text, int count) {
    const InputValue value[] = {integerInput(count)};
    writeRecords(text, pinet::COUNT_INPUT, value);
}

void writeOrbitalCounts(std::string& text, const PiSystem& system) {
    const InputValue values[] = {integerInput(static_cast<int>(system.atoms.size())), integerInput(system.filledOrbitals())};
    writeRecords(text, pinet::ORBITAL_COUNTS_INPUT, values);
}

// Row i holds the digits of positions 1 to i: 1 where atoms i and j are bonded.
void writeSemimatrix(std::string& text, const PiSystem& system) {
    int order = static_cast<int>(system.atoms.size());
    std::vector<InputValue> digits(order * (order + 1) / 2, integerInput(0));
    for (const PiBond& bond : system.bonds)
        digits[(bond.second - 1) * bond.second / 2 + bond.first - 1] = integerInput(1);
    writeRecords(text, pinet::SEMIMATRIX_INPUT, digits);
}

struct Replacement {
    int row = 0;
    int column = 0;
    double value = 0.0;  // in the matrix's own sign: -h on the diagonal, -k for a bond
    std::string what;    // for the message when it does not fit
};

// Every element that differs from the all-carbon parent, row by row of the lower triangle
// (bonds, then the diagonal), in the order of the semimatrix.
std::vector<Replacement> replacementsOf(const PiSystem& system) {
    std::vector<Replacement> replacements;
    for (const PiAtom& atom : system.atoms) {
        for (const PiBond& bond : system.bonds)
            if (bond.second == atom.number && bond.k != 1.0)
                replacements.push_back({bond.second, bond.first, -bond.k,
                                        "k of bond " + std::to_string(bond.first) + "-" + std::to_string(bond.second)});
        if (atom.h != 0.0)
            replacements.push_back({atom.number, atom.number, -atom.h, "h of pi atom " + std::to_string(atom.number)});
    }
    return replacements;
}

// The values the replacement's real field holds, in the matrix's sign: w columns with d
// decimals hold 10^(w-d-1) - 10^-d at the most, and a minus sign takes one of them.
std::string replacementRange() {
    const console::LayoutItem* items = pinet::REPLACEMENT_INPUT.items.data();
    const console::LayoutItem& field = *std::find_if(items, items + pinet::REPLACEMENT_INPUT.itemCount,
                                                     [](const auto& item) { return item.kind == console::ItemKind::Fixed; });
    double step = std::pow(10.0, -field.decimals);
    double largest = std::pow(10.0, field.width - field.decimals - 1) - step;
    double smallest = -(std::pow(10.0, field.width - field.decimals - 2) - step);
    char range[64];
    std::snprintf(range, sizeof range, "F%d.%d field (%.*f to %.*f", field.width, field.decimals, field.decimals,
                  smallest, field.decimals, largest);
    return range;
}

void writeReplacement(std::string& text, const Replacement& replacement, const std::string& name) {
    const InputValue values[] = {integerInput(replacement.row), integerInput(replacement.column),
                                 realInput(static_cast<float>(replacement.value))};
    std::string written;
    if (!writeRecords(written, pinet::REPLACEMENT_INPUT, values)) {
        char value[64];
        std::snprintf(value, sizeof value, "%g", -replacement.value);
        throw Refusal(name, "the " + replacement.what + ", " + value +
                      ", does not fit pinet's " + replacementRange() + " in the matrix's sign)");
    }
    text += written;
}

void writePass(std::string& text, const PiSystem& system, const std::vector<Replacement>& replacements) {
    writeCount(text, static_cast<int>(replacements.size()));
    for (const Replacement& replacement : replacements) writeReplacement(text, replacement, system.name);
    text.append(pausesPerPass(static_cast<int>(system.atoms.size())), '\n');
}

}  // namespace

int compoundPasses(const PiSystem& system, const DialogueOptions& options) {
    return options.parentPass && system.hasReplacements() ? 2 : 1;
}

// One pause a report block; an empty report still has its one block.
int pausesPerPass(int orbitalCount) {
    return std::max(1, (orbitalCount + pinet::REPORT_BLOCK_WIDTH - 1) / pinet::REPORT_BLOCK_WIDTH);
}

void refuseBeyondPinet(const PiSystem& system) {
    int atoms = static_cast<int>(system.atoms.size());
    std::string which = system.label.empty() ? "" : "pi system (" + system.label + "): ";
    if (atoms > MAX_PI_ATOMS)
        throw Refusal(system.name, which + "the pi system has " + std::to_string(atoms) + " atoms; pinet takes at most " +
                                       std::to_string(MAX_PI_ATOMS));
    if (system.electrons % 2 != 0)
        throw Refusal(system.name, which + std::to_string(system.electrons) +
                                       " pi electrons, an open shell (a radical); pinet treats closed shells only "
                                       "(pimol calc computes open shells)");
}

std::string moleculeDialogue(const PiSystem& system, const DialogueOptions& options) {
    refuseBeyondPinet(system);
    std::string text;
    writeOrbitalCounts(text, system);
    writeSemimatrix(text, system);
    int passes = compoundPasses(system, options);
    writeCount(text, passes);
    if (passes == 2) writePass(text, system, {});
    writePass(text, system, replacementsOf(system));
    return text;
}

std::string dialogueOpening(std::size_t moleculeCount, std::size_t givenMolecules) {
    std::string given = givenMolecules > 0 && givenMolecules < moleculeCount
                            ? std::to_string(givenMolecules) + " molecules of " + std::to_string(moleculeCount) +
                                  " pi systems, each a molecule of pinet's"
                            : std::to_string(moleculeCount) + " molecules";
    if (moleculeCount > MAX_DIALOGUE_MOLECULES)
        throw Refusal(given, "one pinet dialogue holds at most " + std::to_string(MAX_DIALOGUE_MOLECULES));
    std::string text;
    writeCount(text, static_cast<int>(moleculeCount));
    return text;
}

std::string writeDialogue(std::span<const PiSystem> systems, const DialogueOptions& options) {
    std::string text = dialogueOpening(systems.size());
    for (const PiSystem& system : systems) text += moleculeDialogue(system, options);
    return text;
}

}  // namespace pimol
