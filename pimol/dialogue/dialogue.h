/*
 * The pinet dialogue for a list of pi systems: every count, semimatrix digit
 * and replacement written through the very layouts pinet reads them with, and
 * a blank line for every pause, so that the text can be piped into pinet as it
 * stands and no pause answer is ever taken for a command.
 */
#pragma once

#include <span>
#include <string>

#include "console/orbital_storage.h"

#include "pimol/molecule/pi_system.h"

namespace pimol {

// The molecule count is read from a two-column field.
inline constexpr int MAX_DIALOGUE_MOLECULES = 99;

// pinet's storage holds at most this many orbitals.
inline constexpr int MAX_PI_ATOMS = console::MAX_ORBITALS;

// Throws Refusal, its subject the pi system's name, for a pi system pinet cannot
// take: more than MAX_PI_ATOMS atoms, or an odd electron count (pinet fills its
// orbitals in pairs, closed shells only).
void refuseBeyondPinet(const PiSystem& system);

struct DialogueOptions {
    bool parentPass = false;  // compute the all-carbon parent first, before the derivative
};

// The compound passes asked for: one, or two when the parent is wanted first and the
// pi system has heteroatom replacements (without any, the one pass is the parent).
int compoundPasses(const PiSystem& system, const DialogueOptions& options);

// pinet pauses after every report block (pinet::REPORT_BLOCK_WIDTH orbitals).
int pausesPerPass(int orbitalCount);

// One molecule's part of a dialogue: its orbital counts, semimatrix, derivative count and
// passes. Throws Refusal naming the molecule when pinet cannot take it (refuseBeyondPinet)
// or a replacement does not fit its field.
std::string moleculeDialogue(const PiSystem& system, const DialogueOptions& options);

// The opening of a dialogue: the molecule count. Throws Refusal when there are more than
// MAX_DIALOGUE_MOLECULES; `givenMolecules`, when fewer, is how many molecules the user gave,
// some of them several pi systems, each a molecule of pinet's.
std::string dialogueOpening(std::size_t moleculeCount, std::size_t givenMolecules = 0);

// A whole dialogue: the opening and every molecule's part, in order.
std::string writeDialogue(std::span<const PiSystem> systems, const DialogueOptions& options);

}  // namespace pimol
