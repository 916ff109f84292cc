/*
 * A molecule, file or table that pimol cannot work with. The message is the
 * one line the user sees after "pimol: ", and names what was refused.
 */
#pragma once

#include <stdexcept>
#include <string>

namespace pimol {

class Refusal : public std::runtime_error {
public:
    explicit Refusal(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace pimol
