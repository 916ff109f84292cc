/*
 * The pinet route of a screen's batch: one pinet dialogue for
 * every molecule that pinet can take (closed shells of at most 20 pi atoms),
 * one pinet run, and its transcript read back, so that each record holds
 * the numbers pinet prints for the molecule.
 */
#pragma once

#include <filesystem>
#include <string>

#include "pimol/molecule/parameters.h"
#include "pimol/screen/pool.h"

namespace pimol {

// Sets `pinet`, when empty, to the one beside pimol; returns why it cannot be run, or empty.
std::string findPinet(std::filesystem::path& pinet);

// The records of one batch through pinet. Throws std::runtime_error when
// pinet cannot be run at all, or is not pinet.
BatchOutcome pinetBatch(const ScreenBatch& batch, const ParameterTable& table, const std::filesystem::path& pinet,
                        std::chrono::seconds timeLimit, bool full);

}  // namespace pimol
