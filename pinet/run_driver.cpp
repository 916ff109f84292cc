/*
 * The run driver of the topology program: the banner, the molecule loop and,
 * per molecule, the compound passes. The driver owns all working storage; a
 * pass restores the working copy from the parent compound before anything
 * else, so a derivative's replacements never reach the next pass.
 */
#include "console/records.h"
#include "pinet/input_layouts.h"
#include "pinet/output_layouts.h"
#include "pinet/stages.h"

namespace pinet {

using namespace console;

namespace {

constexpr float ROTATION_THRESHOLD = 1.0E-16f;

// The driver's counters.
std::int32_t moleculeCount;
std::int32_t moleculeNumber;
std::int32_t derivativeCount;
std::int32_t derivativeNumber;

// The working storage handed to the stages.
std::int32_t orbitalCount;
std::int32_t filledOrbitals;
OrbitalMatrix huckelMatrix;
OrbitalVector eigenvalues;
OrbitalMatrix eigenvectors;
OrbitalMatrix bondOrders;
OrbitalVector freeValences;
float rotationThreshold;
std::int32_t eigenvectorsPreset;

void writeBanner() {
    for (const RecordLayout& line : BANNER) write(line);
}

void runCompoundPass() {
    setUpCompound(orbitalCount, huckelMatrix, eigenvalues);
    readModifications(huckelMatrix, eigenvalues);
    rotationThreshold = ROTATION_THRESHOLD;
    eigenvectorsPreset = 0;
    jacobiDiagonalise(orbitalCount, huckelMatrix, eigenvalues, eigenvectors, eigenvectorsPreset,
                      rotationThreshold);
    orderRoots(orbitalCount, eigenvalues, eigenvectors);
    computeBondOrders(orbitalCount, filledOrbitals, eigenvectors, bondOrders);
    computeFreeValences(orbitalCount, bondOrders, freeValences, huckelMatrix);
    printReport(orbitalCount, filledOrbitals, eigenvalues, eigenvectors, bondOrders, freeValences);
}

void runMolecule() {
    write(MOLECULE_HEADER, moleculeNumber);
    readTopology(orbitalCount, filledOrbitals, huckelMatrix);
    write(DERIVATIVE_PROMPT);
    write(PARENT_ONLY_PROMPT);
    read(pinet::COUNT_INPUT, derivativeCount);
    for (derivativeNumber = 1; derivativeNumber <= derivativeCount; ++derivativeNumber) runCompoundPass();
}

}  // namespace

void runPinet() {
    writeBanner();
    write(MOLECULE_COUNT_PROMPT);
    read(pinet::COUNT_INPUT, moleculeCount);
    for (moleculeNumber = 1; moleculeNumber <= moleculeCount; ++moleculeNumber) runMolecule();
    stopRun();
}

}  // namespace pinet
