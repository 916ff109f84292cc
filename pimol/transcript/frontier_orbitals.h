/*
 * The frontier orbitals of a closed shell read back from a report: with
 * `filled` doubly filled orbitals out of `orbitals`, in ascending energy, the
 * HOMO is number `filled` and the LUMO the one after it.
 */
#pragma once

#include <optional>

namespace pimol {

// The HOMO's number; none when no orbital is filled or more are filled than there are.
inline std::optional<int> homoNumber(int filled, int orbitals) {
    if (filled < 1 || filled > orbitals) return std::nullopt;
    return filled;
}

// The LUMO's number; none when every orbital is filled.
inline std::optional<int> lumoNumber(int filled, int orbitals) {
    if (filled < 0 || filled + 1 > orbitals) return std::nullopt;
    return filled + 1;
}

}  // namespace pimol
