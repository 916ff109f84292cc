/*
 * The destinations of a fuzzed read statement, spelled in its header as a run
 * of letters: i for a 32-bit integer, r for a float.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "console/read_destination.h"

class ReadDestinations {
  public:
    static constexpr std::size_t CAPACITY = 256;  // above the longest statement of the programs

    // Takes the leading i and r letters off `header`.
    explicit ReadDestinations(std::string_view& header) {
        while (!header.empty() && (header.front() == 'i' || header.front() == 'r') && count_ < CAPACITY) {
            list_[count_] = header.front() == 'i' ? console::into(integers_[count_]) : console::into(reals_[count_]);
            ++count_;
            header.remove_prefix(1);
        }
    }
    ReadDestinations(const ReadDestinations&) = delete;
    ReadDestinations& operator=(const ReadDestinations&) = delete;

    std::span<const console::Destination> list() const { return {list_, count_}; }

  private:
    std::int32_t integers_[CAPACITY] = {};
    float reals_[CAPACITY] = {};
    console::Destination list_[CAPACITY];
    std::size_t count_ = 0;
};

// What a read statement may write to the console: nothing, or with a prompt before it the
// prompt's text and at most the line end that the read or the end of the run gives it.
inline const char* checkReadOutput(std::string_view output, bool prompt) {
    if (!prompt) return output.empty() ? nullptr : "a read statement wrote to the console";
    return output == "?" || output == "?\r\n" ? nullptr : "the prompt before a read was changed";
}
