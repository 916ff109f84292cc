/*
 * Reading a whole input file into memory with bounds, so that no input can
 * make pimol hold more than it says: a directory, a device or a file that
 * never ends (/dev/zero) is refused, and so is one past its size or with a
 * line past its length, as soon as the reading sees it, before the memory is
 * spent.
 */
#pragma once

#include <cstddef>
#include <string>

namespace pimol {

struct TextBounds {
    std::size_t bytes = 0;        // the most the whole file may hold
    std::size_t lineBytes = 0;    // the most one line may hold, its line feed not counted; 0: no limit
};

// Every byte of the file at `path` ("-": standard input), read within `bounds`.
// Throws Refusal with "<what> <path>: <reason>" when it is not a readable file or
// breaks a bound.
std::string readTextFile(const std::string& path, const TextBounds& bounds, const std::string& what);

}  // namespace pimol
