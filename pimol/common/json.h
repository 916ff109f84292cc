/*
 * A small streaming JSON writer: objects, arrays, strings, integers, booleans,
 * null, and real numbers written with a given count of decimals (so that a
 * printed value keeps its printed digits).
 *
 * The caller opens and closes containers in order; the writer puts the commas,
 * the colons and the layout. With `Layout::indented`, every member of an
 * object and every container inside an array starts a line of its own, while
 * numbers and strings inside an array stay on one line ([1, 2, 3]), which keeps
 * vectors and matrix rows readable. With `Layout::compact` the whole document
 * is one line with no blanks, as JSON Lines wants.
 *
 * Misuse (a value where a key is due, a close without an open) is a program
 * error and is caught by assertions in debug builds.
 */
#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>
#include <vector>

namespace pimol {

// What a writer of a tree of values does: objects, arrays, strings, integers,
// booleans, null and real numbers with a given count of decimals. The JSON
// writer below is one; the Python module builds Python objects through
// another, so that one walk of a result gives both the same names and shapes.
class TreeWriter {
public:
    virtual ~TreeWriter() = default;

    virtual TreeWriter& beginObject() = 0;
    virtual TreeWriter& endObject() = 0;
    virtual TreeWriter& beginArray() = 0;
    virtual TreeWriter& endArray() = 0;

    // The name of the next member of the open object.
    virtual TreeWriter& key(std::string_view name) = 0;

    // `text` is UTF-8; each ill-formed part of it is written as U+FFFD.
    virtual TreeWriter& string(std::string_view text) = 0;
    virtual TreeWriter& integer(std::int64_t value) = 0;
    virtual TreeWriter& boolean(bool value) = 0;
    virtual TreeWriter& null() = 0;
    // `value` rounded to `decimals` places after the point (0 to 17), one that
    // rounds to zero without a sign; NaN and infinities, which JSON cannot
    // hold, are written as null.
    virtual TreeWriter& fixed(double value, int decimals) = 0;
    // `value` with `digits` significant digits in exponent form, e.g. 1.6180340e+00 for 8.
    virtual TreeWriter& significant(double value, int digits) = 0;

    // Shorthands for a member: key(name) and then the value.
    TreeWriter& member(std::string_view name, std::string_view text) { return key(name).string(text); }
    TreeWriter& member(std::string_view name, const char* text) { return key(name).string(text); }
    TreeWriter& member(std::string_view name, std::int64_t value) { return key(name).integer(value); }
    TreeWriter& member(std::string_view name, int value) { return key(name).integer(value); }
    TreeWriter& member(std::string_view name, bool value) { return key(name).boolean(value); }
};

class JsonWriter final : public TreeWriter {
public:
    enum class Layout { indented, compact };

    explicit JsonWriter(std::ostream& out, Layout layout = Layout::indented);

    JsonWriter& beginObject() override;
    JsonWriter& endObject() override;
    JsonWriter& beginArray() override;
    JsonWriter& endArray() override;
    JsonWriter& key(std::string_view name) override;
    JsonWriter& string(std::string_view text) override;
    JsonWriter& integer(std::int64_t value) override;
    JsonWriter& boolean(bool value) override;
    JsonWriter& null() override;
    JsonWriter& fixed(double value, int decimals) override;
    JsonWriter& significant(double value, int digits) override;

    // The shorthands, returning the JSON writer.
    JsonWriter& member(std::string_view name, std::string_view text) { return key(name).string(text); }
    JsonWriter& member(std::string_view name, const char* text) { return key(name).string(text); }
    JsonWriter& member(std::string_view name, std::int64_t value) { return key(name).integer(value); }
    JsonWriter& member(std::string_view name, int value) { return key(name).integer(value); }
    JsonWriter& member(std::string_view name, bool value) { return key(name).boolean(value); }

    // Ends the document with a line feed; the writer must be back at the top level.
    void finish();

private:
    struct Level {
        bool isObject = false;
        int count = 0;             // values (or members) written so far
        bool brokeLines = false;   // some child started a line of its own
        bool keyPending = false;   // a key was written, its value is due
    };

    // Writes what goes before a value: a comma, and a line break where the layout wants one.
    void beforeValue(bool isContainer);
    void endContainer(char closer, bool isObject);
    void newLine(std::size_t depth);
    void quotedString(std::string_view text);

    std::ostream& out_;
    Layout layout_;
    std::vector<Level> levels_;
};

}  // namespace pimol
