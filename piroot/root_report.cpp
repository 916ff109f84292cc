/*
 * The root report: each root in the order of its diagonal position, with its
 * coefficient vector, a pause before every root. The report only reads the
 * storage: root i is elementMatrix(i, i), the coefficient of component k in
 * root i is coefficientMatrix(k, i); nothing is sorted.
 */
#include "console/records.h"
#include "piroot/output_layouts.h"
#include "piroot/stages.h"

namespace piroot {

using namespace console;

namespace {

// Root i after the pause: its value, its heading, then one row per component.
void reportRoot(std::int32_t root) {
    pauseRun();
    write(ROOT_RECORD, root, elementMatrix(root, root));
    write(COEFFICIENT_HEADING, root);
    for (std::int32_t component = 1; component <= dimension; ++component)
        write(COEFFICIENT_ROW, component, root, coefficientMatrix(component, root));
}

}  // namespace

void reportRoots() {
    write(REPORT_OPENING);
    for (std::int32_t root = 1; root <= dimension; ++root) reportRoot(root);
}

}  // namespace piroot
