/*
 * Computing, writing and drawing a Python calculation with the command's
 * own steps.
 */
#include "python/module/calculation.h"

#include "pimol/common/failure_reason.h"
#include "pimol/common/refusal.h"
#include "pimol/pictures/html_page.h"

namespace pimol {

namespace {

// An RDKit molecule's MOL block, named as a pickled one is: by its title line, which RDKit
// writes from its _Name.
Molecule readNamedMolBlock(const std::string& block) {
    Molecule molecule = readMolBlock(block, std::string(PICKLED_MOLECULE));
    std::string title = block.substr(0, block.find_first_of("\r\n"));
    if (title.find_first_not_of(" \t") != std::string::npos) molecule.name = title;
    return molecule;
}

std::vector<Molecule> readInput(MoleculeKind kind, const std::string& input) {
    std::vector<Molecule> molecules;
    switch (kind) {
        case MoleculeKind::Argument:
            for (MoleculeEntry& entry : readMolecules(input)) {
                if (!entry.molecule) throw *entry.refusal;
                molecules.push_back(std::move(*entry.molecule));
            }
            break;
        case MoleculeKind::Pickle: molecules.push_back(readPickledMolecule(input)); break;
        case MoleculeKind::MolBlock: molecules.push_back(readNamedMolBlock(input)); break;
    }
    return molecules;
}

// The calc command's number of a molecule: the only one of its own run.
constexpr int MOLECULE_NUMBER = 1;

}  // namespace

std::vector<Calculation> calculate(MoleculeKind kind, const std::string& input,
                                   std::shared_ptr<const ParameterTable> table, const CalcChoices& choices) {
    std::vector<Calculation> calculations;
    for (Molecule& molecule : readInput(kind, input)) {
        CalculatedMolecule calculated;
        try {
            calculated = calculateMolecule(molecule, *table, MOLECULE_NUMBER, choices);
        } catch (const Refusal&) {
            throw;
        } catch (const std::exception& error) {  // RDKit's, or the memory running out: refused as calc refuses it
            throw Refusal(molecule.name, failureReason(error));
        }
        calculated.computed.result.number = MOLECULE_NUMBER;
        calculations.push_back({std::move(molecule), std::move(calculated), table});
    }
    return calculations;
}

std::string calcDocument(const Calculation& calculation) {
    CalcDocument document(*calculation.table);
    CalcMolecule copy = calculation.calculated.computed;
    document.add(copy);
    return document.finish();
}

DrawnCalculation drawCalculation(const Calculation& calculation) {
    const CalcMolecule& computed = calculation.calculated.computed;
    const MoleculeView view = !calculation.calculated.views.empty()
                                  ? calculation.calculated.views.front()
                                  : calculatedView(calculation.molecule, computed, MOLECULE_NUMBER);
    const PictureCompound compound = calculatedPictures(computed, view, MOLECULE_NUMBER);
    DrawnCalculation drawn;
    const std::size_t stem = compound.stem.size() + 1;  // "<stem>-"
    const std::vector<CompoundPictures> pictures{compoundPictures(compound)};
    for (const Picture* picture : allPictures(pictures))
        drawn.pictures.emplace_back(picture->name.substr(stem), picture->svg);
    writeHtmlPage({compound}, {view}, "pimol calc", [&](std::string_view text) { drawn.page += text; });
    return drawn;
}

}  // namespace pimol
