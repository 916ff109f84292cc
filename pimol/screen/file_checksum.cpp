/*
 * CRC-64 of a file by Boost.CRC's table-driven engine: about half a gigabyte
 * a second on one core, so that a part's task spends a second on a library of
 * 500 MB, against the minutes it spends computing its share of it.
 */
#include "pimol/screen/file_checksum.h"

#include <unistd.h>

#include <boost/crc.hpp>
#include <cerrno>
#include <system_error>
#include <vector>

namespace pimol {

namespace {

constexpr std::size_t CHUNK_BYTES = 1 << 20;

using Crc64 = boost::crc_optimal<64, 0x42F0E1EBA9EA3693ULL, ~0ULL, ~0ULL, true, true>;

}  // namespace

std::uint64_t fileChecksum(int descriptor, std::uint64_t offset) {
    Crc64 crc;
    std::vector<char> chunk(CHUNK_BYTES);
    for (;;) {
        ssize_t got = ::pread(descriptor, chunk.data(), chunk.size(), static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw std::system_error(errno, std::generic_category(), "cannot read the file for its checksum");
        if (got == 0) return crc.checksum();
        crc.process_bytes(chunk.data(), static_cast<std::size_t>(got));
        offset += static_cast<std::uint64_t>(got);
    }
}

}  // namespace pimol
