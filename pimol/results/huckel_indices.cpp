/*
 * Finds by linear search why an index is absent; the returned pointer refers into `indices`
 * itself.
 */
#include "pimol/results/huckel_indices.h"

namespace pimol {

const std::string* undefinedReason(const HuckelIndices& indices, std::string_view index) {
    for (const UndefinedIndex& undefined : indices.undefined)
        if (undefined.index == index) return &undefined.reason;
    return nullptr;
}

}  // namespace pimol
