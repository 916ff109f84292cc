/*
 * A strict little JSON reader for the tests: it parses a whole document or
 * fails the test, so that what pimol writes is checked as JSON and its
 * numbers can be compared with the text they came from. Numbers keep their
 * text (to check the printed decimals) beside their value.
 */
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace jsontest {

// One struct serves for all kinds of value, and kind tells which of the other fields is filled. A
// default Value is null.
struct Value {
    enum class Kind { null, boolean, number, string, array, object } kind = Kind::null;
    bool boolean = false;
    double number = 0;
    std::string text;  // a string's characters, or a number as written
    std::vector<Value> items;
    std::map<std::string, Value> members;

    // A missing name fails the test but returns a shared null value, so a chain of names can go on
    // without a crash. The reference found points into this value and lives no longer than it
    // does.
    const Value& operator[](const std::string& name) const {
        static const Value missing;
        auto found = members.find(name);
        EXPECT_TRUE(found != members.end()) << "no member " << name;
        return found == members.end() ? missing : found->second;
    }
    // Throws std::out_of_range past the end, and for anything but an array, since items is then
    // empty.
    const Value& operator[](size_t index) const { return items.at(index); }
    size_t size() const { return items.size(); }
    bool isNull() const { return kind == Kind::null; }
};

// Recursive descent over one cursor, at_, which the parse functions move forward as they read. It
// only views the text, which must outlive the parser.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    // The document, or a null value after a test failure naming the offset.
    Value document() {
        Value value = parseValue();
        skipBlanks();
        // Blanks may follow the value, but nothing else may. After a failure the partly built
        // value is dropped.
        if (at_ != text_.size()) fail("text after the document");
        return failed_ ? Value{} : value;
    }

private:
    // Reports the first failure only. Moving the cursor to the end makes the loops and later calls
    // of take stop, so the recursion unwinds, and failed_ silences the errors that follow from it.
    // The offset is printed before the cursor moves.
    void fail(std::string_view what) {
        if (!failed_) ADD_FAILURE() << "invalid JSON at offset " << at_ << ": " << what;
        failed_ = true;
        at_ = text_.size();
    }
    void skipBlanks() {
        while (at_ < text_.size() && std::strchr(" \t\n\r", text_[at_])) ++at_;
    }
    // Skips blanks first, then consumes c only if it comes next. The comma expression advances the
    // cursor and yields true.
    bool take(char c) {
        skipBlanks();
        if (at_ < text_.size() && text_[at_] == c) return ++at_, true;
        return false;
    }
    std::string parseString() {
        std::string out;
        // The comma operator calls fail, then returns what has been gathered so far; the other
        // early returns use the same form.
        if (!take('"')) return fail("a string"), out;
        while (at_ < text_.size() && text_[at_] != '"') {
            char c = text_[at_++];
            // JSON forbids raw control characters in strings. Without the cast, bytes from 0x80 up
            // would be negative where char is signed, and UTF-8 text would be refused.
            if (static_cast<unsigned char>(c) < 0x20) return fail("a raw control character"), out;
            if (c != '\\') { out += c; continue; }
            // A backslash that ends the text leaves the loop, and the missing closing quote is
            // reported below.
            if (at_ == text_.size()) break;
            char e = text_[at_++];
            const char* simple = std::strchr("\"\\/bfnrt", e);
            if (!simple) {
                if (e != 'u' || at_ + 4 > text_.size()) return fail("an escape"), out;
                out += static_cast<char>(std::strtol(std::string(text_.substr(at_, 4)).c_str(), nullptr, 16));
                at_ += 4;
            } else {
                out += std::string_view("\"\\/\b\f\n\r\t")[simple - "\"\\/bfnrt"];
            }
        }
        if (!take('"')) fail("the end of a string");
        return out;
    }
    // The fallback of parseValue, which has checked that a character is left, so the first read is
    // in range. Unknown words end here too and fail as "a number".
    Value parseNumber() {
        size_t start = at_;
        if (text_[at_] == '-') ++at_;
        // A leading zero stands alone: "01" yields 0, and the 1 left over is refused by whoever
        // reads on.
        if (at_ < text_.size() && text_[at_] == '0') ++at_;
        else if (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) ++at_;
        else return fail("a number"), Value{};
        // Requires at least one digit, so "1." and "1e" fail.
        auto digits = [&] {
            size_t first = at_;
            while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) ++at_;
            if (at_ == first) fail("digits");
        };
        if (at_ < text_.size() && text_[at_] == '.') ++at_, digits();
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            ++at_;
            if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
            digits();
        }
        Value value;
        value.kind = Value::Kind::number;
        value.text = std::string(text_.substr(start, at_ - start));
        // strtod needs a terminated string, which a string_view does not promise, so it reads the
        // copy: "1.50" keeps that text and gives 1.5.
        value.number = std::strtod(value.text.c_str(), nullptr);
        return value;
    }
    Value parseValue() {
        skipBlanks();
        Value value;
        if (at_ == text_.size()) return fail("a value"), value;
        char c = text_[at_];
        if (c == '{') {
            ++at_;
            value.kind = Value::Kind::object;
            // The empty object is settled before the loop, which demands a name on each pass. A
            // trailing comma therefore fails, as parseString then meets the brace.
            if (take('}')) return value;
            do {
                skipBlanks();
                std::string name = parseString();
                if (!take(':')) return fail("a colon"), value;
                // A repeated name overwrites the earlier value, so the last one wins.
                value.members[name] = parseValue();
            } while (take(','));
            if (!take('}')) fail("a comma or the end of an object");
        } else if (c == '[') {
            ++at_;
            value.kind = Value::Kind::array;
            if (take(']')) return value;
            // As with objects, "[1,]" fails, because a value must follow the comma.
            do value.items.push_back(parseValue());
            while (take(','));
            if (!take(']')) fail("a comma or the end of an array");
        } else if (c == '"') {
            value.kind = Value::Kind::string;
            value.text = parseString();
        } else if (text_.substr(at_, 4) == "null") {
            at_ += 4;
        } else if (text_.substr(at_, 4) == "true" || text_.substr(at_, 5) == "false") {
            value.kind = Value::Kind::boolean;
            value.boolean = text_[at_] == 't';
            at_ += value.boolean ? 4 : 5;
        } else {
            return parseNumber();
        }
        return value;
    }

    std::string_view text_;
    size_t at_ = 0;
    bool failed_ = false;
};

// The result owns its strings, so the text may go once this returns.
inline Value parse(std::string_view text) { return Parser(text).document(); }

// Compound `compound` of a molecule's first pi system, as every command's JSON holds it.
inline const Value& compoundOf(const Value& molecule, std::size_t compound = 0) {
    // A missing member fails the test and gives a null value, and the index after it then throws.
    return molecule["pi_systems"][0]["compounds"][compound];
}

// A value as one line of text, members in name order and numbers as they
// were written: two values are the same document when these are equal.
inline std::string serialise(const Value& value) {
    // {"b":1.0,"a":2} becomes {"a":2,"b":1.0}. Because numbers keep their text, 1.0 and 1 count as
    // different.
    switch (value.kind) {
    case Value::Kind::null: return "null";
    case Value::Kind::boolean: return value.boolean ? "true" : "false";
    case Value::Kind::number: return value.text;
    case Value::Kind::string: return '"' + value.text + '"';
    case Value::Kind::array: {
        std::string text = "[";
        // The text starts as the bracket alone, so a size above 1 means an item is already there
        // and a comma is due.
        for (const Value& item : value.items) text += (text.size() > 1 ? "," : "") + serialise(item);
        return text + "]";
    }
    case Value::Kind::object: {
        std::string text = "{";
        for (const auto& [name, member] : value.members)
            text += (text.size() > 1 ? ",\"" : "\"") + name + "\":" + serialise(member);
        return text + "}";
    }
    }
    return {};
}

}  // namespace jsontest
