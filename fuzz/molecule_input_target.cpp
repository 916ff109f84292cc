/*
 * Fuzz target: pimol's molecule input, on any bytes, through every step a
 * molecule takes to pinet: RDKit's parsing (behind pimol's own checks),
 * sanitizing, the pi-system perception with the shipped table, and the
 * dialogue writer. The first byte picks the format: M a MOL file, S an SDF,
 * anything else a SMILES. The input must either be refused with Refusal or
 * give a dialogue that pinet, run on the recording platform, takes whole: it
 * ends with its stop message and status 0, having read every line.
 */
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "console/run_control.h"
#include "fuzz/fuzz_target.h"
#include "pimol/common/refusal.h"
#include "pimol/dialogue/dialogue.h"
#include "pimol/molecule/molecule_input.h"
#include "pimol/molecule/pi_system.h"
#include "pinet/stages.h"
#include "tests/support/recording_platform.h"

namespace {

const pimol::ParameterTable& shippedTable() {
    static const pimol::ParameterTable table = pimol::readParameterTable(SHIPPED_PARAMETER_TABLE);
    return table;
}

std::vector<pimol::Molecule> readInput(std::string_view all) {
    char format = all.empty() ? '\0' : all.front();
    std::string text(all.substr(all.empty() ? 0 : 1));
    std::vector<pimol::Molecule> molecules;
    if (format == 'S') {
        for (pimol::MoleculeEntry& entry : pimol::readSdfText(text, "fuzz.sdf")) {
            if (!entry.molecule) throw *entry.refusal;
            molecules.push_back(std::move(*entry.molecule));
        }
        return molecules;
    }
    if (format == 'M') molecules.push_back(pimol::readMolBlock(text, "fuzz.mol"));
    else molecules.push_back(pimol::readSmiles(all));
    return molecules;
}

// pinet takes the dialogue whole and stops as a complete run does.
const char* runDialogue(const std::string& dialogue) {
    int status = recording::runRecorded(dialogue, pinet::runPinet);
    if (status == recording::RUN_RETURNED) return "pinet returned instead of stopping on pimol's dialogue";
    if (status != 0) return "pinet refused pimol's dialogue";
    std::string_view output = recording::output();
    // The stop message, then its record's end and the line end the close adds.
    if (!output.substr(0, output.find_last_not_of("\r\n") + 1).ends_with(console::STOP_TEXT))
        return "pinet did not stop on pimol's dialogue";
    return nullptr;
}

}  // namespace

const char* const FUZZ_TARGET_NAME = "molecule_input";

const char* runFuzzInput(std::span<const std::uint8_t> input) {
    std::string_view all(reinterpret_cast<const char*>(input.data()), input.size());
    std::vector<pimol::PiSystem> systems;
    try {
        for (const pimol::Molecule& molecule : readInput(all))
            systems.push_back(pimol::perceivePiSystem(molecule.plain, molecule.name, shippedTable()));
        return runDialogue(pimol::writeDialogue(systems, {.parentPass = true}));
    } catch (const pimol::Refusal&) {
        return nullptr;
    } catch (const std::exception&) {
        return "molecule input threw something other than Refusal";
    }
}
