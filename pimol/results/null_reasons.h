/*
 * The names of the values a result may lack, the classical indices'
 * (huckel_indices.h) and the aromaticity's (aromaticity_values.h) alike: each
 * is the value's JSON name, and the key under which a compound's one
 * "null_reasons" object says why it is absent. One list, since that object
 * holds the reasons of both.
 */
#pragma once

#include <string>
#include <string_view>

namespace pimol {

// The classical indices.
inline constexpr std::string_view DELOCALIZATION_ENERGY_NAME = "delocalization_energy";
inline constexpr std::string_view HOMO_NAME = "homo";
inline constexpr std::string_view SOMO_NAME = "somo";
inline constexpr std::string_view LUMO_NAME = "lumo";
inline constexpr std::string_view GAP_NAME = "gap";
inline constexpr std::string_view POLARIZABILITY_NAME = "polarizability";
inline constexpr std::string_view LOCALIZATION_NAME = "localization";
inline constexpr std::string_view HOMO_DENSITY_NAME = "homo_density";
inline constexpr std::string_view LUMO_DENSITY_NAME = "lumo_density";
// The aromaticity.
inline constexpr std::string_view TOPOLOGICAL_RESONANCE_ENERGY_NAME = "topological_resonance_energy";
inline constexpr std::string_view PERCENT_TOPOLOGICAL_RESONANCE_ENERGY_NAME = "percent_topological_resonance_energy";
inline constexpr std::string_view MAGNETIC_RESONANCE_ENERGY_NAME = "magnetic_resonance_energy";
inline constexpr std::string_view SUSCEPTIBILITY_NAME = "susceptibility";
inline constexpr std::string_view CIRCUITS_NAME = "circuits";
inline constexpr std::string_view TOPOLOGICAL_BOND_RESONANCE_NAME = "resonance_energy.topological";
inline constexpr std::string_view MAGNETIC_BOND_RESONANCE_NAME = "resonance_energy.magnetic";
inline constexpr std::string_view CURRENT_NAME = "current";
inline constexpr std::string_view AREA_NAME = "area";

// Why the value of one name is absent.
struct UndefinedIndex {
    std::string_view index;  // its name, from the list above
    std::string reason;
};

}  // namespace pimol
