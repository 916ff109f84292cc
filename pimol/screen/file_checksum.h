/*
 * The checksum by which the parts of a sharded screen tell that they were cut
 * from the same file: CRC-64 as xz computes it (the ECMA-182 polynomial
 * 0x42F0E1EBA9EA3693, reflected, starting from and finished with all bits
 * set), whose check value, the CRC of the nine bytes "123456789", is
 * 0x995DC9BBDF1939FA. It catches every change of up to a few bytes and any
 * other with a chance of 2^-64 of missing it; it guards against mistakes, a
 * library edited or replaced between the tasks, not against forgery.
 */
#pragma once

#include <cstdint>

namespace pimol {

// The CRC-64 of the bytes of the file open on `descriptor` from `offset` to
// its end, read with pread(2), so that where the descriptor stands does not
// move. Throws std::system_error when the file cannot be read.
std::uint64_t fileChecksum(int descriptor, std::uint64_t offset);

}  // namespace pimol
