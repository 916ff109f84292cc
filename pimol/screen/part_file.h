/*
 * A part file: the records of one part of a sharded screen between a heading
 * line, which names the part and what was screened, and a completion line,
 * written only once every record of the part is out:
 *
 *   {"format":2,"part":3,"parts":8,"input":{"file":"/data/library.smi","bytes":52311,"crc64":"995dc9bbdf1939fa"},
 *    "screen":{"pinet_route":false,"full":false,"indices":false,"aromaticity":false,
 *              "parameters":"streitwieser"}}   (one line)
 *   ... the records of part 3 of 8, exactly as --shard 3/8 writes them ...
 *   {"format":2,"part":3,"parts":8,"complete":true,"records":625,"refused":2}
 *
 * "format" is that of every document (results/results_json.h, and
 * docs/results.schema.json describes both lines); a line of another format
 * is not a part line. "input" is the molecule file as the part found it: its path as given, its
 * size and its checksum (file_checksum.h), taken over the whole file so that
 * every part of one screen states the same. "screen" holds the options that
 * shape the records. "records" counts the lines between the two, "refused"
 * those that are refusals. pimol merge puts the parts of one screen back
 * together and takes a file without its completion line for a part that did
 * not end; no record of a screen has a "part" member, so neither line can be
 * taken for one.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pimol/screen/shard.h"

namespace pimol {

// The molecule file a part was cut from.
struct ScreenedInput {
    std::string file;         // its path, as the screen was given it (for messages only)
    std::uint64_t bytes = 0;  // from where the screen began reading it to its end
    std::uint64_t crc64 = 0;  // of those bytes
};

// Two parts were cut from the same file when its bytes are the same; the path may differ from node to node.
bool sameInput(const ScreenedInput& first, const ScreenedInput& second);

// What shapes the records, by the names of the screen's options.
struct ScreenOptionsStated {
    bool pinetRoute = false;
    bool full = false;
    bool indices = false;
    bool aromaticity = false;
    std::string parameters;  // the parameter table's name, as the screen's messages give it
    bool operator==(const ScreenOptionsStated&) const = default;
};

struct PartHeading {
    Shard shard;
    ScreenedInput input;
    ScreenOptionsStated options;
};

struct PartCompletion {
    Shard shard;
    std::uint64_t records = 0;
    std::uint64_t refused = 0;
};

// The lines as a part file holds them, each ended by a line feed.
std::string headingLine(const PartHeading& heading);
std::string completionLine(const PartCompletion& completion);

// A line (without its line feed) read back; nothing when it is not one.
std::optional<PartHeading> readHeading(std::string_view line);
std::optional<PartCompletion> readCompletion(std::string_view line);

// "part 3 of 8".
std::string partName(const Shard& shard);

// "library.smi (52,311 bytes, checksum 995dc9bbdf1939fa)".
std::string inputName(const ScreenedInput& input);

// "--full --indices --parameters streitwieser", as the options would be given.
std::string optionsText(const ScreenOptionsStated& options);

}  // namespace pimol
