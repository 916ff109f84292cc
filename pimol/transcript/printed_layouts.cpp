/*
 * The layout walk of console/layout_walk.h, here matching records instead of
 * building them. Columns are counted as the console counts them, from 0, the
 * carriage control; column c of a record is character c - 1 of its text.
 * A record is only taken from the transcript once the layout puts something
 * other than a blank in it.
 */
#include "pimol/transcript/printed_layouts.h"

#include <stdexcept>

#include "console/layout_walk.h"

namespace pimol {

namespace {

// Matches one statement; on failure `failedAt` is the record (counted from the
// statement's first) that did not fit.
struct StatementMatch {
    std::span<const Record> records;
    int count = 0;
    std::vector<double> values;
    std::size_t taken = 0;                 // records taken so far
    std::optional<std::string_view> text;  // the record being matched, once taken
    int column = 0;                        // the layout's next column in the record
    int written = 0;                       // columns the layout has written in it
    bool failed = false;

    void fail() { failed = true; }
    std::size_t failedAt() const { return text ? taken - 1 : taken; }

    // Takes the next record for the current one, whose first column other than a
    // blank is `first`: the columns before it must be blanks.
    bool take(int first) {
        if (text) return true;
        if (taken == records.size()) {
            fail();
            return false;
        }
        text = records[taken++].text;
        for (int c = 1; c < first; ++c)
            if (c - 1 >= static_cast<int>(text->size()) || (*text)[c - 1] != ' ') fail();
        return !failed;
    }

    // Column c holds `expected` in the record.
    void columnHolds(int c, char expected) {
        if (c == 0) return;  // the carriage control
        if (!text && expected == ' ') return;
        if (!take(c)) return;
        if (c - 1 >= static_cast<int>(text->size()) || (*text)[c - 1] != expected) fail();
    }

    bool more() const { return !failed && static_cast<int>(values.size()) < count; }

    // A record ends where the layout ends it: not a column short, none over.
    void nextRecord() {
        if (failed) return;
        if (text && static_cast<int>(text->size()) != std::max(written - 1, 0)) {
            fail();
            return;  // the record that does not fit stays the one named
        }
        text.reset();
        column = written = 0;
    }

    // Skipped columns are blanks once anything follows them; a record that ends
    // before them is found out when it ends.
    void skip(int columns) {
        if (failed) return;
        for (int c = std::max(column, 1); text && c < column + columns && c - 1 < static_cast<int>(text->size()); ++c)
            if ((*text)[c - 1] != ' ') fail();
        column += columns;
    }

    // A quote inside a literal is written doubled.
    void literal(std::string_view literalText) {
        for (std::size_t i = 0; i < literalText.size() && !failed; ++i) {
            columnHolds(column++, literalText[i]);
            written = std::max(written, column);
            if (literalText[i] == '"') ++i;
        }
    }

    bool field(const console::LayoutItem& item) {
        if (!more()) return false;
        int first = column;
        column += item.width;
        written = std::max(written, column);
        if (!take(std::max(first, 1))) return false;
        // A record cut short gives a short or empty field here; its end tells it.
        std::size_t shownFirst = std::min<std::size_t>(std::max(first, 1) - 1, text->size());
        std::string_view fieldText = text->substr(shownFirst, column - 1 - shownFirst);
        std::optional<double> value;
        if (item.kind == console::ItemKind::Integer) {
            if (std::optional<int> whole = integerField(fieldText)) value = *whole;
        } else {
            value = realField(fieldText);
        }
        if (!value) {
            fail();
            return false;
        }
        values.push_back(*value);
        return true;
    }

    [[noreturn]] void noField() { throw std::logic_error("a printed layout without a field for its values"); }
};

StatementMatch walkStatement(std::span<const Record> records, const console::RecordLayout& layout, int count) {
    StatementMatch match{records, count, {}, 0, std::nullopt, 0, 0, false};
    match.values.reserve(static_cast<std::size_t>(count));
    console::walkLayout(layout, match);
    if (!match.failed) match.nextRecord();
    if (!match.failed && static_cast<int>(match.values.size()) != count) match.fail();
    return match;
}

// Builds the records a layout of literals writes, carriage control included.
struct LiteralRecords {
    std::vector<std::string> records{1};

    bool more() const { return false; }
    void nextRecord() { records.emplace_back(); }
    void skip(int columns) { records.back().append(static_cast<std::size_t>(columns), ' '); }
    void literal(std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            records.back() += text[i];
            if (text[i] == '"') ++i;
        }
    }
    bool field(const console::LayoutItem&) { throw std::logic_error("a heading layout with a field"); }
    [[noreturn]] void noField() { throw std::logic_error("a heading layout with a field"); }
};

}  // namespace

std::string headingText(const console::RecordLayout& layout) {
    LiteralRecords built;
    console::walkLayout(layout, built);
    std::string shown;
    for (const std::string& record : built.records) {
        std::string_view text = record.size() > 1 ? trimmed(std::string_view(record).substr(1)) : std::string_view();
        if (text.empty()) continue;
        if (!shown.empty()) throw std::logic_error("a heading layout of two records");
        shown = text;
    }
    return shown;
}

std::optional<PrintedStatement> matchStatement(std::span<const Record> records, const console::RecordLayout& layout,
                                               int count) {
    StatementMatch match = walkStatement(records, layout, count);
    if (match.failed) return std::nullopt;
    return PrintedStatement{std::move(match.values), match.taken};
}

std::vector<double> readStatement(Reader& reader, const console::RecordLayout& layout, int count,
                                  std::string_view expected) {
    StatementMatch match = walkStatement(reader.rest(), layout, count);
    if (match.failed) {
        std::size_t at = match.failedAt();
        if (at < reader.rest().size()) Reader::refuseRecord(reader.rest()[at], expected);
        reader.skip(reader.rest().size());
        reader.refuse(expected);
    }
    reader.skip(match.taken);
    return std::move(match.values);
}

}  // namespace pimol
