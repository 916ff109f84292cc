/*
 * The run driver of the topology program: the banner, the molecule loop and,
 * per molecule, the compound passes. The driver owns all working storage; a
 * pass restores the working copy from the parent compound before anything
 * else, so a derivative's replacements never reach the next pass.
 */
#include "console/records.h"
#include "pinet/input_layouts.h"
#include "pinet/stages.h"

namespace pinet {

using namespace console;

namespace {

constexpr RecordLayout BANNER_TITLE = layout(R"((" Program QAB"))");
constexpr RecordLayout BANNER_ADAPTED = layout(R"((" Adapted from"))");
constexpr RecordLayout BANNER_HUECKEL = layout(R"L((" E. Hueckel, Z. Physik 70, 204 (1931)"))L");
constexpr RecordLayout BANNER_COULSON = layout(R"L((" C. A. Coulson, Proc. Roy. Soc. A169, 413 (1939)"))L");
constexpr RecordLayout BANNER_JACOBI = layout(R"L((" C. G. J. Jacobi, J. Reine Angew. Math. 30, 51 (1846)"))L");
constexpr RecordLayout MOLECULE_COUNT_PROMPT = layout(R"((" Enter the number of molecules in I2 format."))");
constexpr RecordLayout MOLECULE_HEADER = layout(R"(("1", " MOLECULE NO.", I4))");
constexpr RecordLayout DERIVATIVE_PROMPT = layout(R"((" Enter the number of derivatives in I2 format"))");
constexpr RecordLayout PARENT_ONLY_PROMPT = layout(R"((" If only parent compound is wanted, enter 01"))");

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
    write(BANNER_TITLE);
    write(BANNER_ADAPTED);
    write(BANNER_HUECKEL);
    write(BANNER_COULSON);
    write(BANNER_JACOBI);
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
