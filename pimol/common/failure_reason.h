/*
 * The reason given for a molecule whose computation threw something other
 * than a refusal: RDKit giving up (its Kekule search has a bound), or the
 * memory running out. Each becomes the molecule's refusal, or the reason an
 * index is absent, and the run goes on with the next molecule; nothing of
 * the kind ends a run.
 */
#pragma once

#include <exception>
#include <new>
#include <string>
#include <string_view>

namespace pimol {

// The most of an exception's own text a reason quotes: RDKit's can list every atom of the molecule.
inline constexpr std::size_t MAX_FAILURE_TEXT = 80;

// "the memory ran out", or the exception's first line, cut at MAX_FAILURE_TEXT characters.
inline std::string failureReason(const std::exception& error) {
    if (dynamic_cast<const std::bad_alloc*>(&error)) return "the memory ran out while it was computed";
    std::string_view text = error.what();
    text = text.substr(0, text.find('\n'));
    std::string reason = "its computation failed: ";
    if (text.size() <= MAX_FAILURE_TEXT) return reason.append(text);
    return reason.append(text.substr(0, MAX_FAILURE_TEXT)).append("...");
}

}  // namespace pimol
