/*
 * Converting pinet's per-atom values; the definitions are in the header.
 */
#include "pimol/transcript/net_charges.h"

namespace pimol {

// Atoms pair up by position and the longer list's tail is ignored. One electron and no formal
// charge add 1 + 0 - 1 = 0, leaving the value as printed.
std::vector<double> netCharges(const std::vector<double>& pinetCharges, const std::vector<PiAtomFacts>& atoms) {
    std::vector<double> net;
    for (std::size_t r = 0; r < pinetCharges.size() && r < atoms.size(); ++r)
        net.push_back(pinetCharges[r] + atoms[r].electrons + atoms[r].formalCharge - 1);
    return net;
}

// Other atoms keep an empty place, so index r still means atom r.
std::vector<std::optional<double>> carbonFreeValences(const std::vector<double>& freeValences,
                                                      const std::vector<PiAtomFacts>& atoms) {
    std::vector<std::optional<double>> carbon;
    for (std::size_t r = 0; r < freeValences.size() && r < atoms.size(); ++r)
        carbon.push_back(atoms[r].element == "C" ? std::optional(freeValences[r]) : std::nullopt);
    return carbon;
}

}  // namespace pimol
