/*
 * The heading and completion lines of a part file, written with pimol's JSON
 * writer and read back with Boost.PropertyTree's JSON parser, strictly: a
 * line missing a member, or holding a number that is not a whole number in
 * range, is not a heading or a completion at all.
 */
#include "pimol/screen/part_file.h"

#include <charconv>
#include <cstdio>
#include <sstream>

// Boost 1.74's JSON parser binds with the placeholders in the global namespace.
#define BOOST_BIND_GLOBAL_PLACEHOLDERS
#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include "pimol/common/json.h"
#include "pimol/results/results_json.h"

namespace pimol {

namespace {

using boost::property_tree::ptree;

// Sixteen hexadecimal digits hold the 64 bits of a checksum, four to a digit. The writer pads to
// this width and readHeading refuses any other, so the two must change together.
constexpr int CHECKSUM_DIGITS = 16;

// Writes the value in lower case with leading zeros, so that 255 becomes 00000000000000ff. The
// buffer has one byte more than the digits for the terminating null.
std::string hexadecimal(std::uint64_t value) {
    char digits[CHECKSUM_DIGITS + 1];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(value));
    return digits;
}

// The text of a member that holds a value (not an object or array), or nothing.
std::optional<std::string> valueText(const ptree& tree, const std::string& path) {
    // The path is split at its dots, so "input.crc64" looks for crc64 inside input.
    boost::optional<const ptree&> member = tree.get_child_optional(path);
    // A node with children is an object or array with contents, which has no single text to
    // return.
    if (!member || !member->empty()) return std::nullopt;
    return member->data();
}

// Reads an unsigned whole number, in decimal unless another base is given. The parser takes no
// sign, blank or 0x prefix, and a value past 64 bits comes back as an error, so each of these
// gives nothing rather than a wrong number.
std::optional<std::uint64_t> number(const ptree& tree, const std::string& path, int base = 10) {
    std::optional<std::string> text = valueText(tree, path);
    if (!text || text->empty()) return std::nullopt;
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value, base);
    // The parse must reach the end of the text: 12.5 stops at the point with 12 read and is
    // refused.
    if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return value;
}

std::optional<bool> truth(const ptree& tree, const std::string& path) {
    std::optional<std::string> text = valueText(tree, path);
    // An absent member compares unequal to both words, so it falls through to nothing and is not
    // mistaken for false.
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

// Text that is not whole JSON, such as a line cut short while being written, gives nothing instead
// of an exception, so callers treat it like any other line that does not fit.
std::optional<ptree> parsed(std::string_view line) {
    std::istringstream in{std::string(line)};
    ptree tree;
    try {
        boost::property_tree::read_json(in, tree);
    } catch (const boost::property_tree::json_parser_error&) {
        return std::nullopt;
    }
    return tree;
}

// A line of another format is none of pimol's part lines; one without a format was
// written before the part lines stated theirs, in this one.
bool ofThisFormat(const ptree& tree) {
    if (!tree.get_child_optional("format")) return true;
    // A format that is present but unreadable gives an empty optional, which equals no number, so
    // the line is refused.
    return number(tree, "format") == static_cast<std::uint64_t>(RESULTS_FORMAT);
}

std::optional<Shard> shardOf(const ptree& tree) {
    if (!ofThisFormat(tree)) return std::nullopt;
    std::optional<std::uint64_t> index = number(tree, "part");
    std::optional<std::uint64_t> count = number(tree, "parts");
    // Parts count from 1, so part 2 of 2 passes and part 3 of 2 does not. A count of 0 is refused
    // too, as no index can be both at least 1 and at most 0.
    if (!index || !count || *index < 1 || *index > *count) return std::nullopt;
    return Shard{.index = *index, .count = *count};
}

// Opens the line's object with its format, as every document has, and its part.
void beginPartLine(JsonWriter& json, const Shard& shard) {
    // The object is left open: the caller adds its own members, then ends it and finishes the
    // writer.
    json.beginObject();
    json.member("format", RESULTS_FORMAT);
    json.member("part", static_cast<std::int64_t>(shard.index));
    json.member("parts", static_cast<std::int64_t>(shard.count));
}

}  // namespace

// The file's name is left out of the comparison, so one file reached by different paths still
// counts as the same input.
bool sameInput(const ScreenedInput& first, const ScreenedInput& second) {
    return first.bytes == second.bytes && first.crc64 == second.crc64;
}

// The keys and their nesting must match the dotted paths readHeading asks for, since a member it
// cannot find there makes it refuse nearly every heading.
std::string headingLine(const PartHeading& heading) {
    std::ostringstream line;
    JsonWriter json(line, JsonWriter::Layout::compact);
    beginPartLine(json, heading.shard);
    json.key("input").beginObject();
    json.member("file", heading.input.file);
    json.member("bytes", static_cast<std::int64_t>(heading.input.bytes));
    // Written as text, not as a number: a checksum uses all 64 bits, and one with the top bit set
    // would turn negative in the signed type the other numbers are cast to.
    json.member("crc64", hexadecimal(heading.input.crc64));
    json.endObject();
    json.key("screen").beginObject();
    json.member("pinet_route", heading.options.pinetRoute);
    json.member("full", heading.options.full);
    json.member("indices", heading.options.indices);
    json.member("aromaticity", heading.options.aromaticity);
    json.member("parameters", heading.options.parameters);
    json.endObject();
    json.endObject();
    json.finish();
    return line.str();
}

// The "complete" member is what tells this line from a heading, which opens with the same format
// and part members.
std::string completionLine(const PartCompletion& completion) {
    std::ostringstream line;
    JsonWriter json(line, JsonWriter::Layout::compact);
    beginPartLine(json, completion.shard);
    json.member("complete", true);
    json.member("records", static_cast<std::int64_t>(completion.records));
    json.member("refused", static_cast<std::int64_t>(completion.refused));
    json.endObject();
    json.finish();
    return line.str();
}

std::optional<PartHeading> readHeading(std::string_view line) {
    std::optional<ptree> tree = parsed(line);
    if (!tree) return std::nullopt;
    std::optional<Shard> shard = shardOf(*tree);
    std::optional<std::string> file = valueText(*tree, "input.file");
    std::optional<std::uint64_t> bytes = number(*tree, "input.bytes");
    std::optional<std::string> checksum = valueText(*tree, "input.crc64");
    std::optional<std::uint64_t> crc64 = number(*tree, "input.crc64", 16);
    std::optional<bool> pinetRoute = truth(*tree, "screen.pinet_route");
    std::optional<bool> full = truth(*tree, "screen.full");
    std::optional<bool> indices = truth(*tree, "screen.indices");
    // A part written before the aromaticity could be asked for has none.
    std::optional<bool> aromaticity = tree->get_child_optional("screen.aromaticity") ? truth(*tree, "screen.aromaticity")
                                                                                      : std::optional<bool>(false);
    std::optional<std::string> parameters = valueText(*tree, "screen.parameters");
    // The checksum's text is looked at only after crc64 is known to hold a value; both come from
    // the same member, so the text is then present as well. Its length is tested because the
    // number alone would also accept a shortened form such as ff.
    if (!shard || !file || !bytes || !crc64 || checksum->size() != CHECKSUM_DIGITS || !pinetRoute || !full ||
        !indices || !aromaticity || !parameters)
        return std::nullopt;
    return PartHeading{
        .shard = *shard,
        .input = {.file = *file, .bytes = *bytes, .crc64 = *crc64},
        .options = {.pinetRoute = *pinetRoute,
                    .full = *full,
                    .indices = *indices,
                    .aromaticity = *aromaticity,
                    .parameters = *parameters},
    };
}

std::optional<PartCompletion> readCompletion(std::string_view line) {
    std::optional<ptree> tree = parsed(line);
    if (!tree) return std::nullopt;
    std::optional<Shard> shard = shardOf(*tree);
    std::optional<bool> complete = truth(*tree, "complete");
    std::optional<std::uint64_t> records = number(*tree, "records");
    std::optional<std::uint64_t> refused = number(*tree, "refused");
    // A heading fails here for want of "complete". Refused molecules are counted among the
    // records, so 3 refused of 2 records cannot be a true count.
    if (!shard || complete != true || !records || !refused || *refused > *records) return std::nullopt;
    return PartCompletion{.shard = *shard, .records = *records, .refused = *refused};
}

std::string partName(const Shard& shard) {
    return "part " + std::to_string(shard.index) + " of " + std::to_string(shard.count);
}

std::string inputName(const ScreenedInput& input) {
    return input.file + " (" + std::to_string(input.bytes) + " bytes, checksum " + hexadecimal(input.crc64) + ")";
}

// Each option brings its own trailing blank, so any choice of them joins cleanly to the
// parameters, which always come last: full and indices together give "--full --indices
// --parameters " and then the parameters' text.
std::string optionsText(const ScreenOptionsStated& options) {
    std::string text;
    if (options.pinetRoute) text += "--pinet-route ";
    if (options.full) text += "--full ";
    if (options.indices) text += "--indices ";
    if (options.aromaticity) text += "--aromaticity ";
    return text + "--parameters " + options.parameters;
}

}  // namespace pimol
