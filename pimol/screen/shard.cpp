/*
 * The arithmetic of a file's parts: which bytes part K of N starts its
 * records in (the rule is stated in shard.h).
 */
#include "pimol/screen/shard.h"

#include <algorithm>
#include <charconv>

namespace pimol {

namespace {

std::optional<std::uint64_t> wholeNumber(std::string_view text) {
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<Shard> parseShard(std::string_view text) {
    std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    std::optional<std::uint64_t> index = wholeNumber(text.substr(0, slash));
    std::optional<std::uint64_t> count = wholeNumber(text.substr(slash + 1));
    if (!index || !count || *index < 1 || *index > *count) return std::nullopt;
    return Shard{.index = *index, .count = *count};
}

// split takes C = size / N, and 1 for a file of fewer bytes than parts, so
// that every record but those of the last part starts within its part's C bytes.
ByteShare shareOf(const Shard& shard, std::uint64_t fileBytes) {
    std::uint64_t partBytes = std::max<std::uint64_t>(1, fileBytes / shard.count);
    ByteShare share;
    share.first = (shard.index - 1) * partBytes;
    if (shard.index < shard.count) share.end = shard.index * partBytes;
    return share;
}

}  // namespace pimol
