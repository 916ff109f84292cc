// The JSON writer: its layout in both forms, its escapes and its numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>

#include "pimol/common/json.h"
#include "tests/pimol/json_value.h"

namespace {

using pimol::JsonWriter;

// Drives the writer through chained calls and compares the exact bytes it puts out. One table runs
// each document through both layouts and also reads the indented text back with the strict test
// parser, so a wrong expectation that is not JSON fails too. A second table feeds well-formed and
// broken UTF-8 through the compact layout, as member name and as value.
struct WriterCase {
    const char* name;
    // Run once for each layout, so it must make the same calls every time.
    std::function<void(JsonWriter&)> write;
    const char* indented;
    const char* compact;
};

// Each call has its own stream and writer, so nothing carries over between cases or layouts. The
// text is taken only after finish().
std::string written(const WriterCase& c, JsonWriter::Layout layout) {
    std::ostringstream out;
    JsonWriter json(out, layout);
    c.write(json);
    json.finish();
    return out.str();
}

TEST(JsonWriter, WritesEachDocumentInBothLayouts) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const WriterCase cases[] = {
        {"empty containers", [](JsonWriter& j) { j.beginObject().key("a").beginArray().endArray().endObject(); },
         "{\n  \"a\": []\n}\n", "{\"a\":[]}\n"},
        {"numbers stay on the line of their array",
         [](JsonWriter& j) { j.beginArray().integer(1).integer(-2).fixed(0.5, 4).endArray(); },
         "[1, -2, 0.5000]\n", "[1,-2,0.5000]\n"},
        {"a matrix puts one row a line",
         [](JsonWriter& j) {
             // An array holding arrays is broken over lines, while the inner ones, holding only
             // numbers, stay on one line each.
             j.beginArray();
             for (int row = 0; row < 2; ++row) j.beginArray().integer(row).integer(row + 1).endArray();
             j.endArray();
         },
         "[\n  [0, 1],\n  [1, 2]\n]\n", "[[0,1],[1,2]]\n"},
        {"members and nesting",
         [](JsonWriter& j) {
             // An object inside an array is broken over lines even with a single member.
             j.beginObject().member("name", "benzene").member("ring", true).key("homo").null();
             j.key("levels").beginArray().beginObject().member("n", 1).endObject().endArray().endObject();
         },
         "{\n  \"name\": \"benzene\",\n  \"ring\": true,\n  \"homo\": null,\n  \"levels\": [\n    {\n      \"n\": 1\n    }\n  ]\n}\n",
         "{\"name\":\"benzene\",\"ring\":true,\"homo\":null,\"levels\":[{\"n\":1}]}\n"},
        {"escapes, and UTF-8 passes through",
         [](JsonWriter& j) { j.string("a\"b\\c\n\t\x01 H\xc3\xbc" "ckel"); },
         "\"a\\\"b\\\\c\\n\\t\\u0001 H\xc3\xbc" "ckel\"\n", "\"a\\\"b\\\\c\\n\\t\\u0001 H\xc3\xbc" "ckel\"\n"},
        {"rounding, negative zero, what JSON cannot hold",
         [nan](JsonWriter& j) {
             // -1e-17 rounds to zero at two decimals and must lose its sign just as -0.0 does; NaN
             // has no JSON form and becomes null.
             j.beginArray().fixed(-0.0, 2).fixed(-1e-17, 2).fixed(0.126, 2).fixed(-2.30275, 4).fixed(nan, 4);
             // The second argument counts all significant digits: 8 gives one before the point and
             // seven after it, 1.6180340e+00.
             j.fixed(std::numeric_limits<double>::infinity(), 1).significant(1.618034, 8).significant(-0.0000123, 3).endArray();
         },
         "[0.00, 0.00, 0.13, -2.3028, null, null, 1.6180340e+00, -1.23e-05]\n",
         "[0.00,0.00,0.13,-2.3028,null,null,1.6180340e+00,-1.23e-05]\n"},
    };
    for (const WriterCase& c : cases) {
        std::string indented = written(c, JsonWriter::Layout::indented);
        std::string compact = written(c, JsonWriter::Layout::compact);
        EXPECT_EQ(indented, c.indented) << c.name;
        EXPECT_EQ(compact, c.compact) << c.name;
        // The value is dropped: the parser itself fails the test if the text is not valid JSON.
        jsontest::parse(indented);
        // The first newline must also be the last character, which rules out any break inside the
        // document.
        EXPECT_EQ(compact.find('\n'), compact.size() - 1) << c.name << ": a compact document is one line";
    }
}

// Names come from outside files in any encoding: a well-formed character
// passes through, and each maximal ill-formed subpart becomes one U+FFFD, so
// that the document stays JSON whatever the bytes.
TEST(JsonWriter, ReplacesEachIllFormedUtf8PartByOneReplacementCharacter) {
    const std::string R = "\xef\xbf\xbd";  // U+FFFD
    // How many replacements are due depends on how far the bytes could still begin a character. E2
    // 82 is a valid start cut short and gives one; C0 can start nothing, so C0 AF gives two; F4
    // allows only 80 to 8F next, so F4 90 80 80 gives four. The literal before "b" is split
    // because b would be read as another digit of the hex escape.
    const struct {
        const char* name;
        std::string bytes;
        // The expected text between the quotes, with JSON escapes already applied.
        std::string written;
    } cases[] = {
        {"characters of 2, 3 and 4 bytes, and the highest code point", "\xc3\xbc \xe2\x82\xac \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf",
         "\xc3\xbc \xe2\x82\xac \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf"},
        {"U+FFFD itself, and the characters next to the surrogates", "\xef\xbf\xbd \xed\x9f\xbf \xee\x80\x80",
         "\xef\xbf\xbd \xed\x9f\xbf \xee\x80\x80"},
        {"a Latin-1 byte", "Z\xfc" "rich", "Z" + R + "rich"},
        {"stray continuation bytes, one each", "a\x80\xbf" "b", "a" + R + R + "b"},
        {"a character cut short, at the end and before a letter", "\xe2\x82 \xf0\x9f\x98", R + " " + R},
        {"the break starts the next character", "\xe2\x82\xc3\xbc", R + "\xc3\xbc"},
        {"overlong forms", "\xc0\xaf \xc1\xbf \xe0\x80\xaf \xf0\x8f\xbf\xbf", R + R + " " + R + R + " " + R + R + R + " " + R + R + R + R},
        {"surrogates", "\xed\xa0\x80 \xed\xbf\xbf", R + R + R + " " + R + R + R},
        {"past U+10FFFF", "\xf4\x90\x80\x80 \xf5\x80 \xff", R + R + R + R + " " + R + R + " " + R},
        {"a valid start then an escaped byte", "\xc3\"\xe2\x82\n", R + "\\\"" + R + "\\n"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        JsonWriter json(out, JsonWriter::Layout::compact);
        // The same bytes serve as name and value, so both ways into the writer must replace and
        // escape alike.
        json.beginObject().member(c.bytes, c.bytes).endObject();
        json.finish();
        std::string quoted = "\"" + c.written + "\"";
        EXPECT_EQ(out.str(), "{" + quoted + ":" + quoted + "}\n") << c.name;
    }
}

}  // namespace
