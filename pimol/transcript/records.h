/*
 * The records of a saved run and the walk over them that the pinet and the
 * piroot readers share.
 *
 * The text is cut into records: a line feed ends a record, a carriage return
 * before it and the new-page bytes (form feed, backspace, blank, carriage
 * return) at its start are taken off, and records that hold nothing but blanks
 * are dropped. The terminal and the pipe mode differ only in where empty
 * records fall, so what is left is the same for both.
 *
 * A record points into the transcript's text, which outlives the reading.
 */
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/run_control.h"
#include "pimol/transcript/transcript.h"

namespace pimol {

// A record points into the transcript's text, which outlives the reading.
struct Record {
    int line = 0;            // 1-based line of the transcript
    std::string_view text;   // what the console shows of it
};

// Without its leading and trailing blanks and tabs.
std::string_view trimmed(std::string_view text);

// The record's text for a message: quoted, control bytes as \xNN, long ones cut.
std::string quoted(std::string_view text);

// The non-empty records of `text`. A last line without its line feed is a
// record cut in the middle; `cutRecord` receives it.
std::vector<Record> splitRecords(std::string_view text, std::optional<Record>& cutRecord);

// A number in a fixed-point or exponent field, e.g. "-.5000", "10.0000",
// ".16180340E+01"; asterisks (a value too wide for its field) give NaN.
std::optional<double> realField(std::string_view field);

// A whole number in an integer field, blanks around it.
std::optional<int> integerField(std::string_view field);

// What a user types for a read: numbers in fixed columns or free form.
constexpr std::string_view TYPED_NUMBER_CHARACTERS = " \t0123456789+-.,/EeDd";

// What an answer echoed at a terminal holds: one line of numbers, any number of
// lines of numbers, or one line of a name.
enum class Typed { numbers, lines, name };

// The walk over the records in the order the programs write them: each step
// takes what it expects or refuses the transcript, naming the first record
// that does not fit.
class Reader {
public:
    Reader(std::vector<Record> records, std::optional<Record> cutRecord)
        : records_(std::move(records)), cutRecord_(std::move(cutRecord)) {}

    bool atEnd() const { return at_ == records_.size(); }
    const Record& peek() const { return records_[at_]; }
    const Record& take() { return records_[at_++]; }
    // The records not taken yet.
    std::span<const Record> rest() const { return std::span<const Record>(records_).subspan(at_); }
    // Takes `count` records, which a caller has matched in rest().
    void skip(std::size_t count) { at_ += count; }

    bool nextIs(std::string_view heading) const { return !atEnd() && trimmed(peek().text) == heading; }
    bool nextStartsWith(std::string_view start) const {
        return !atEnd() && trimmed(peek().text).starts_with(start);
    }

    // Takes the record `heading`, or refuses the transcript.
    const Record& expect(std::string_view heading) {
        if (!nextIs(heading)) refuse("\"" + std::string(heading) + "\"");
        return take();
    }

    // Takes the next record for a caller that parses it, or refuses at the end.
    const Record& expectAny(std::string_view expected) {
        if (atEnd()) refuse(expected);
        return take();
    }

    [[noreturn]] void refuse(std::string_view expected) const {
        if (!atEnd()) refuseRecord(peek(), expected);
        if (cutRecord_)
            throw TranscriptRefused("line " + std::to_string(cutRecord_->line) + ": the transcript is cut short in the record " +
                                    quoted(cutRecord_->text) + " (expected " + std::string(expected) + ")");
        if (records_.empty()) throw TranscriptRefused("the transcript is empty (expected " + std::string(expected) + ")");
        throw TranscriptRefused("the transcript is cut short after line " + std::to_string(lastLine()) + ": expected " +
                                std::string(expected));
    }

    [[noreturn]] static void refuseRecord(const Record& record, std::string_view expected) {
        throw TranscriptRefused("line " + std::to_string(record.line) + ": " + quoted(record.text) +
                                " does not fit (expected " + std::string(expected) + ")");
    }

    // Takes the echo of what was typed for a read, as a terminal recording
    // holds it right after the prompt: lines of what the read's fields take
    // (one for `numbers`, any number for `lines`), or the one line of a name
    // that is not `nextPrompt`. Whatever single line is followed by the
    // program's error report and nothing else is an answer it could not take
    // (a terminal shows the error stream too).
    void takeTyped(Typed kind, std::string_view nextPrompt = {}) {
        for (int taken = 0; !atEnd(); ++taken) {
            std::string_view text = trimmed(peek().text);
            bool oneMore = taken == 0 || kind == Typed::lines;
            bool fits = kind == Typed::name ? text != nextPrompt : isTypedNumbers(text);
            bool refusedAnswer = taken == 0 && at_ + 1 < records_.size() && endsRunFrom(at_ + 1);
            if (!(oneMore && fits) && !refusedAnswer) return;
            take();
        }
    }

    // True when the run ended right here on an error: nothing follows but the
    // program's error report, if that was saved too. Fills `stop` then.
    bool stopsAfter(const Record& prompt, std::string where, std::optional<Stop>& stop) {
        if (cutRecord_ || !endsRunFrom(at_)) return false;
        std::string message;
        for (; at_ < records_.size(); take()) message += (message.empty() ? "" : " ") + std::string(trimmed(peek().text));
        stop = Stop{prompt.line, std::string(trimmed(prompt.text)), std::move(where), std::move(message)};
        return true;
    }

    void expectEnd(std::string_view after) const {
        if (!atEnd()) refuse("nothing after " + std::string(after));
        if (cutRecord_) refuse("nothing after " + std::string(after));
    }

private:
    int lastLine() const { return records_.empty() ? 0 : records_.back().line; }

    // Whether the records from `at` on are only an error report (or none).
    bool endsRunFrom(size_t at) const {
        if (at >= records_.size()) return true;
        std::string_view first = trimmed(records_[at].text);
        bool isReport = false;
        for (std::string_view start : {console::RUN_TIME_ERROR_START, console::OUT_OF_RANGE_START, console::GIVEN_UP_START})
            isReport = isReport || first.starts_with(start);
        if (!isReport) return false;
        ++at;
        if (at < records_.size() && trimmed(records_[at].text).starts_with(console::DESCRIPTION_START)) ++at;
        return at == records_.size();
    }

    static bool isTypedNumbers(std::string_view text) {
        return text.find_first_not_of(TYPED_NUMBER_CHARACTERS) == std::string_view::npos;
    }

    std::vector<Record> records_;
    std::optional<Record> cutRecord_;
    size_t at_ = 0;
};

}  // namespace pimol
