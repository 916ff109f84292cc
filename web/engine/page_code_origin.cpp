/*
 * The page's stand-in for the code's origin (common/code_origin.cpp): a
 * browser has no files to load from, so nothing is found beside the code.
 */
#include "pimol/common/code_origin.h"

namespace pimol {

const CodeOrigin& codeOrigin() {
    static const CodeOrigin origin{};
    return origin;
}

}  // namespace pimol
