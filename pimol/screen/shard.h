/*
 * One of N contiguous parts of a molecule file, for screening a library as
 * many independent tasks (a cluster's job array, GNU parallel over ssh).
 *
 * The parts are cut as `split -n l/K/N` cuts a file: with C = size / N bytes
 * (at least 1), a record belongs to part min(N, s / C + 1), s the byte its
 * text starts at. For a SMILES file a record is a line, so its parts are
 * split's own, byte for byte; an SDF is cut the same way with records in the
 * place of lines, so that no record is ever cut in two. Every record falls
 * into exactly one part and the parts follow each other in the file, so the
 * records of parts 1 to N, one after the other, are the whole file's.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace pimol {

// Part `index` of `count`, 1 <= index <= count.
struct Shard {
    std::uint64_t index = 1;
    std::uint64_t count = 1;
};

// The bytes a part's records start in: first <= s < end, counted from the
// start of the file.
struct ByteShare {
    std::uint64_t first = 0;
    std::uint64_t end = std::numeric_limits<std::uint64_t>::max();
};

// "K/N" with whole numbers 1 <= K <= N; nothing for anything else.
std::optional<Shard> parseShard(std::string_view text);

// The share of a file of `fileBytes` bytes that part `shard` screens.
ByteShare shareOf(const Shard& shard, std::uint64_t fileBytes);

}  // namespace pimol
