/*
 * Record layouts: the parsed form of a layout written in the layout notation,
 * e.g. (3X, "J=", 3X, I3, 8(7X, I3)).
 *
 * A layout is a flat list of items. A group r( ... ) becomes a GroupOpen item
 * (holding r and the index of its GroupClose) followed by its items and the
 * GroupClose (holding the index of its GroupOpen). The layout also records its
 * reversion point: the GroupOpen of the last top-level group, or item 0 when
 * the layout has no group.
 *
 * parseLayout() is constexpr, so the program's own layouts are parsed by the
 * compiler through layout(): a malformed layout there does not build. The same
 * parser serves layouts that only exist at run time (the fuzz targets).
 *
 * A layout's walk from its start, with every group repeated its count and every
 * rIw taken as r fields, is at most MAX_EXPANDED_ITEMS steps: nested counts
 * multiply, and 8(8(8(8(/)))) would otherwise be a walk of thousands of records.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "console/message_text.h"

namespace console {

enum class ItemKind : std::uint8_t {
    Literal,     // quoted text, copied unchanged ("" inside stands for one quote)
    Integer,     // rIw
    Fixed,       // rFw.d
    Exponent,    // rEw.d
    Skip,        // nX
    Slash,       // /
    GroupOpen,   // r(
    GroupClose,  // )
};

struct LayoutItem {
    ItemKind kind = ItemKind::Literal;
    std::uint8_t repeat = 1;     // r of a field or group; n of nX
    std::uint8_t width = 0;      // w of a field
    std::uint8_t decimals = 0;   // d of an F or E field
    std::uint8_t partner = 0;    // a group's other parenthesis
    std::string_view text;       // a literal as written between its quotes
};

inline constexpr int MAX_LAYOUT_ITEMS = 48;
inline constexpr int MAX_LAYOUT_NUMBER = 80;  // widths, repeats and decimals
inline constexpr int MAX_GROUP_DEPTH = 8;
inline constexpr int MAX_EXPANDED_ITEMS = 4096;  // far above the programs' own, (80I1) the longest

struct RecordLayout {
    std::array<LayoutItem, MAX_LAYOUT_ITEMS> items{};
    int itemCount = 0;
    int reversionItem = 0;  // where a statement resumes when the layout runs out
};

struct LayoutParse {
    RecordLayout layout;
    const char* error = nullptr;  // nullptr when the notation is well formed
};

namespace layout_parsing {

constexpr const char* TOO_MANY_ITEMS = "too many items";
inline constexpr MessageText TOO_LONG = message("the layout expands to more than ", MAX_EXPANDED_ITEMS, " items");
inline constexpr MessageText WIDTH_OUTSIDE = message("a field width lies outside 1 to ", MAX_LAYOUT_NUMBER);
inline constexpr MessageText DECIMALS_OUTSIDE = message("decimals lie outside 0 to ", MAX_LAYOUT_NUMBER);
inline constexpr MessageText COUNT_OUTSIDE = message("a count lies outside 1 to ", MAX_LAYOUT_NUMBER);

constexpr char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The parse of one layout, item by item. Each step returns nullptr or what is wrong.
struct Parser {
    std::string_view text;
    RecordLayout layout{};
    std::size_t at = 0;
    int depth = 0;                              // groups open
    int openGroups[MAX_GROUP_DEPTH + 1] = {};   // the GroupOpen item of each open group
    int expanded[MAX_GROUP_DEPTH + 1] = {};     // steps of the walk so far, at each depth
    bool expectItem = true;                     // after "(" or ","
    bool afterComma = false;                    // a ")" may not follow a ","

    constexpr void skipBlanks() {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    }
    constexpr bool atEnd() const { return at >= text.size(); }
    constexpr char peek() const { return atEnd() ? '\0' : text[at]; }
    constexpr bool isDigitHere() const { return !atEnd() && text[at] >= '0' && text[at] <= '9'; }

    // A number of `minimum` to MAX_LAYOUT_NUMBER; -1 when there is none or it is out of bounds.
    constexpr int readNumber(int minimum = 1) {
        int value = 0;
        int digits = 0;
        while (isDigitHere() && digits < 3) {
            value = value * 10 + (text[at++] - '0');
            ++digits;
        }
        if (digits == 0 || isDigitHere() || value < minimum || value > MAX_LAYOUT_NUMBER) return -1;
        return value;
    }

    // Adds an item that the walk takes `steps` times at the current depth.
    constexpr const char* add(LayoutItem item, int steps) {
        if (layout.itemCount == MAX_LAYOUT_ITEMS) return TOO_MANY_ITEMS;
        layout.items[layout.itemCount++] = item;
        expanded[depth] += steps;
        return expanded[depth] <= MAX_EXPANDED_ITEMS ? nullptr : TOO_LONG.c_str();
    }

    constexpr const char* openGroup(int repeat) {
        ++at;
        if (depth == MAX_GROUP_DEPTH) return "groups are nested too deeply";
        int open = layout.itemCount;
        if (const char* error = add({ItemKind::GroupOpen, static_cast<std::uint8_t>(repeat), 0, 0, 0, {}}, 0))
            return error;
        openGroups[++depth] = open;
        expanded[depth] = 0;
        expectItem = true;
        return nullptr;
    }

    constexpr const char* closeGroup() {
        int open = openGroups[depth];
        int inner = expanded[depth--];
        layout.items[open].partner = static_cast<std::uint8_t>(layout.itemCount);
        if (depth == 0) layout.reversionItem = open;
        expectItem = false;
        // Entering the group once, then r passes through its items and its closing item.
        return add({ItemKind::GroupClose, 1, 0, 0, static_cast<std::uint8_t>(open), {}},
                   1 + layout.items[open].repeat * (inner + 1));
    }

    // Text between double quotes; "" inside stands for one quote.
    constexpr const char* literal() {
        std::size_t start = ++at;
        for (;;) {
            if (atEnd()) return "a literal is not closed";
            if (text[at] != '"') {
                ++at;
                continue;
            }
            if (at + 1 < text.size() && text[at + 1] == '"') {
                at += 2;
                continue;
            }
            break;
        }
        std::string_view quoted = text.substr(start, at - start);
        ++at;
        expectItem = false;
        return add({ItemKind::Literal, 1, 0, 0, 0, quoted}, 1);
    }

    // Iw, Fw.d or Ew.d, repeated `repeat` times.
    constexpr const char* field(ItemKind kind, int repeat) {
        ++at;
        int width = readNumber();
        if (width < 0) return WIDTH_OUTSIDE.c_str();
        int decimals = 0;
        if (kind != ItemKind::Integer) {
            if (peek() != '.') return "a real field needs .d";
            ++at;
            decimals = readNumber(0);
            if (decimals < 0) return DECIMALS_OUTSIDE.c_str();
        }
        expectItem = false;
        return add({kind, static_cast<std::uint8_t>(repeat), static_cast<std::uint8_t>(width),
                    static_cast<std::uint8_t>(decimals), 0, {}},
                   repeat);
    }

    // An item that may carry a repeat count: a group, nX or a field.
    constexpr const char* countedItem() {
        int repeat = 1;
        if (isDigitHere()) {
            repeat = readNumber();
            if (repeat < 0) return COUNT_OUTSIDE.c_str();
            skipBlanks();
        }
        char letter = upper(peek());
        if (letter == '(') return openGroup(repeat);
        if (letter == 'X') {
            ++at;
            expectItem = false;
            return add({ItemKind::Skip, static_cast<std::uint8_t>(repeat), 0, 0, 0, {}}, 1);
        }
        if (letter == 'I') return field(ItemKind::Integer, repeat);
        if (letter == 'F') return field(ItemKind::Fixed, repeat);
        if (letter == 'E') return field(ItemKind::Exponent, repeat);
        return "unknown item";
    }

    // One step inside the outer parentheses; sets `closed` at the final ")".
    constexpr const char* step(bool& closed) {
        skipBlanks();
        if (atEnd()) return "a layout ends with )";
        char c = peek();
        if (c == ')') {
            if (afterComma) return "an item is missing before )";
            ++at;
            if (depth > 0) return closeGroup();
            closed = true;
            return nullptr;
        }
        if (c == ',') {
            if (expectItem) return "an item is missing before ,";
            ++at;
            expectItem = afterComma = true;
            return nullptr;
        }
        afterComma = false;
        if (c == '/') {  // may stand next to another item without a comma, as in (/)
            ++at;
            expectItem = false;
            return add({ItemKind::Slash, 1, 0, 0, 0, {}}, 1);
        }
        if (!expectItem) return "items are separated by ,";
        if (c == '"') return literal();
        return countedItem();
    }
};

}  // namespace layout_parsing

// Parses one layout: an opening parenthesis, comma-separated items, a closing parenthesis.
constexpr LayoutParse parseLayout(std::string_view notation) {
    layout_parsing::Parser parser{notation};
    LayoutParse result;
    parser.skipBlanks();
    if (parser.peek() != '(') {
        result.error = "a layout begins with (";
        return result;
    }
    ++parser.at;
    for (bool closed = false; !closed && result.error == nullptr;) result.error = parser.step(closed);
    parser.skipBlanks();
    if (result.error == nullptr && !parser.atEnd()) result.error = "text after the closing )";
    result.layout = parser.layout;
    return result;
}

namespace layout_parsing {
// Not constexpr: reaching it while the compiler evaluates layout() stops the build.
inline void malformedLayout(const char*) {}
}  // namespace layout_parsing

// The decimals of a layout's first real field (for an E field, its significant digits); 0
// when it has none.
constexpr int fieldDecimals(const RecordLayout& layout) {
    for (int i = 0; i < layout.itemCount; ++i)
        if (layout.items[i].kind == ItemKind::Fixed || layout.items[i].kind == ItemKind::Exponent)
            return layout.items[i].decimals;
    return 0;
}

// A layout of the program's own, checked when the program is built.
consteval RecordLayout layout(std::string_view notation) {
    LayoutParse parsed = parseLayout(notation);
    if (parsed.error != nullptr) layout_parsing::malformedLayout(parsed.error);
    return parsed.layout;
}

}  // namespace console
