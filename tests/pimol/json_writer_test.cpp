// The JSON writer: its layout in both forms, its escapes and its numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>

#include "pimol/json.h"
#include "tests/pimol/json_value.h"

namespace {

using pimol::JsonWriter;

struct WriterCase {
    const char* name;
    std::function<void(JsonWriter&)> write;
    const char* indented;
    const char* compact;
};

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
             j.beginArray();
             for (int row = 0; row < 2; ++row) j.beginArray().integer(row).integer(row + 1).endArray();
             j.endArray();
         },
         "[\n  [0, 1],\n  [1, 2]\n]\n", "[[0,1],[1,2]]\n"},
        {"members and nesting",
         [](JsonWriter& j) {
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
             j.beginArray().fixed(-0.0, 2).fixed(0.126, 2).fixed(-2.30275, 4).fixed(nan, 4);
             j.fixed(std::numeric_limits<double>::infinity(), 1).significant(1.618034, 8).significant(-0.0000123, 3).endArray();
         },
         "[0.00, 0.13, -2.3028, null, null, 1.6180340e+00, -1.23e-05]\n",
         "[0.00,0.13,-2.3028,null,null,1.6180340e+00,-1.23e-05]\n"},
    };
    for (const WriterCase& c : cases) {
        std::string indented = written(c, JsonWriter::Layout::indented);
        std::string compact = written(c, JsonWriter::Layout::compact);
        EXPECT_EQ(indented, c.indented) << c.name;
        EXPECT_EQ(compact, c.compact) << c.name;
        jsontest::parse(indented);
        EXPECT_EQ(compact.find('\n'), compact.size() - 1) << c.name << ": a compact document is one line";
    }
}

}  // namespace
