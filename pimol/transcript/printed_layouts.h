/*
 * Reading records back through the layouts the programs print them with
 * (pinet/output_layouts.h, piroot/output_layouts.h), so that no heading, no
 * column and no field width is typed a second time here.
 *
 * The first column of every record a layout builds is its carriage control,
 * which the console turns into a line movement and never shows; the record's
 * text is what follows it. A record of nothing but blanks is not among the
 * transcript's records, so a statement's blank records take none of them.
 */
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/record_layout.h"
#include "pimol/transcript/records.h"

namespace pimol {

// The one record a layout of literals shows, without its outer blanks, as a
// reader compares it.
std::string headingText(const console::RecordLayout& layout);

// One statement read back: its fields' values (integers exactly) and the
// records it took.
struct PrintedStatement {
    std::vector<double> values;
    std::size_t records = 0;
};

// The statement of `count` fields that `layout` prints, when the first of
// `records` begin with it: every literal and blank matched column by column,
// every field a number, and every record ending where the layout ends it.
std::optional<PrintedStatement> matchStatement(std::span<const Record> records, const console::RecordLayout& layout,
                                               int count);

// Takes that statement from the reader and returns its values, or refuses the
// transcript at its first record, naming `expected`.
std::vector<double> readStatement(Reader& reader, const console::RecordLayout& layout, int count,
                                  std::string_view expected);

}  // namespace pimol
