/*
 * Fuzz target: a V3000 MOL block through pimol's checks and RDKit's parser,
 * as a MOL file or an SDF record gives it. The input is the connection table
 * between "M  V30 BEGIN CTAB" and "M  V30 END CTAB" (its COUNTS line, its
 * atoms, bonds and groups); the target puts the header and the end around it.
 * The block must either be refused with Refusal or give a molecule whose pi
 * system is perceived with the shipped table or refused; anything else
 * thrown is a broken rule. The smoke run holds each input to a small
 * allocation (-malloc_limit_mb), which a counts line that RDKit would reserve
 * room for (30 million atoms in 180 bytes) breaks.
 */
#include <exception>
#include <string>
#include <string_view>

#include "fuzz/fuzz_target.h"
#include "pimol/common/refusal.h"
#include "pimol/molecule/molecule_input.h"
#include "pimol/molecule/parameters.h"
#include "pimol/molecule/pi_system.h"

namespace {

constexpr std::string_view HEADER =
    "fuzz\n  pimol\n\n  0  0  0     0  0            999 V3000\nM  V30 BEGIN CTAB\n";
constexpr std::string_view FOOTER = "M  V30 END CTAB\nM  END\n";

const pimol::ParameterTable& shippedTable() {
    static const pimol::ParameterTable table = pimol::readParameterTable(SHIPPED_PARAMETER_TABLE);
    return table;
}

}  // namespace

const char* const FUZZ_TARGET_NAME = "v3000_read";

const char* runFuzzInput(std::span<const std::uint8_t> input) {
    std::string block(HEADER);
    block.append(reinterpret_cast<const char*>(input.data()), input.size());
    if (!block.ends_with('\n')) block += '\n';
    block += FOOTER;
    try {
        pimol::Molecule molecule = pimol::readMolBlock(block, "fuzz.mol");
        pimol::perceivePiSystem(molecule.plain, molecule.name, shippedTable());
        return nullptr;
    } catch (const pimol::Refusal&) {
        return nullptr;
    } catch (const std::exception&) {
        return "a V3000 block threw something other than Refusal";
    }
}
