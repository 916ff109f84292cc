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

struct Cursor {
    std::string_view text;
    std::size_t at = 0;

    constexpr void skipBlanks() {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    }
    constexpr bool atEnd() const { return at >= text.size(); }
    constexpr char peek() const { return atEnd() ? '\0' : text[at]; }
    constexpr bool isDigitHere() const { return !atEnd() && text[at] >= '0' && text[at] <= '9'; }
};

// Reads a number of `minimum` to MAX_LAYOUT_NUMBER; returns -1 when there is none or it is
// out of bounds.
constexpr int readNumber(Cursor& cursor, int minimum = 1) {
    int value = 0;
    int digits = 0;
    while (cursor.isDigitHere() && digits < 3) {
        value = value * 10 + (cursor.text[cursor.at++] - '0');
        ++digits;
    }
    if (digits == 0 || cursor.isDigitHere() || value < minimum || value > MAX_LAYOUT_NUMBER)
        return -1;
    return value;
}

constexpr char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace layout_parsing

// Parses one layout: an opening parenthesis, comma-separated items, a closing parenthesis.
constexpr LayoutParse parseLayout(std::string_view notation) {
    using namespace layout_parsing;
    constexpr const char* TOO_LONG = "the layout expands to more than 4096 items";
    LayoutParse result;
    RecordLayout& layout = result.layout;
    Cursor cursor{notation};
    int openGroups[MAX_GROUP_DEPTH + 1] = {};
    int expanded[MAX_GROUP_DEPTH + 1] = {};  // steps of the walk so far, at each open depth
    int depth = 0;
    bool expectItem = true;    // after "(" or ","
    bool afterComma = false;   // a ")" may not follow a ","

    auto add = [&](LayoutItem item) -> bool {
        if (layout.itemCount == MAX_LAYOUT_ITEMS) return false;
        layout.items[layout.itemCount++] = item;
        return true;
    };
    // A walk step at the current depth; false once the walk would be too long.
    auto count = [&](int steps) {
        expanded[depth] += steps;
        return expanded[depth] <= MAX_EXPANDED_ITEMS;
    };
    auto fail = [&](const char* message) {
        result.error = message;
        return result;
    };

    cursor.skipBlanks();
    if (cursor.peek() != '(') return fail("a layout begins with (");
    ++cursor.at;
    openGroups[0] = -1;
    bool closed = false;
    while (!closed) {
        cursor.skipBlanks();
        if (cursor.atEnd()) return fail("a layout ends with )");
        char c = cursor.peek();
        if (c == ')') {
            if (afterComma) return fail("an item is missing before )");
            ++cursor.at;
            if (depth == 0) {
                closed = true;
                continue;
            }
            int open = openGroups[depth];
            int inner = expanded[depth--];
            if (layout.itemCount == MAX_LAYOUT_ITEMS) return fail("too many items");
            layout.items[open].partner = static_cast<std::uint8_t>(layout.itemCount);
            add({ItemKind::GroupClose, 1, 0, 0, static_cast<std::uint8_t>(open), {}});
            // Entering the group once, then r passes through its items and its closing item.
            if (!count(1 + layout.items[open].repeat * (inner + 1))) return fail(TOO_LONG);
            if (depth == 0) layout.reversionItem = open;
            expectItem = false;
            continue;
        }
        if (c == ',') {
            if (expectItem) return fail("an item is missing before ,");
            ++cursor.at;
            expectItem = true;
            afterComma = true;
            continue;
        }
        afterComma = false;
        // "/" may stand next to another item without a comma, as in (/, /) or (/)
        if (!expectItem && c != '/') return fail("items are separated by ,");
        if (c == '/') {
            ++cursor.at;
            if (!add({ItemKind::Slash, 1, 0, 0, 0, {}})) return fail("too many items");
            if (!count(1)) return fail(TOO_LONG);
            expectItem = false;
            continue;
        }
        if (c == '"') {
            std::size_t start = ++cursor.at;
            for (;;) {
                if (cursor.atEnd()) return fail("a literal is not closed");
                if (cursor.text[cursor.at] == '"') {
                    if (cursor.at + 1 < cursor.text.size() && cursor.text[cursor.at + 1] == '"') {
                        cursor.at += 2;
                        continue;
                    }
                    break;
                }
                ++cursor.at;
            }
            LayoutItem literal{ItemKind::Literal, 1, 0, 0, 0, notation.substr(start, cursor.at - start)};
            ++cursor.at;
            if (!add(literal)) return fail("too many items");
            if (!count(1)) return fail(TOO_LONG);
            expectItem = false;
            continue;
        }
        int repeat = 1;
        if (cursor.isDigitHere()) {
            repeat = readNumber(cursor);
            if (repeat < 0) return fail("a count lies outside 1 to 80");
            cursor.skipBlanks();
        }
        char letter = upper(cursor.peek());
        if (letter == '(') {
            ++cursor.at;
            if (depth == MAX_GROUP_DEPTH) return fail("groups are nested too deeply");
            openGroups[++depth] = layout.itemCount;
            if (!add({ItemKind::GroupOpen, static_cast<std::uint8_t>(repeat), 0, 0, 0, {}}))
                return fail("too many items");
            expanded[depth] = 0;
            expectItem = true;
            continue;
        }
        if (letter == 'X') {
            ++cursor.at;
            if (!add({ItemKind::Skip, static_cast<std::uint8_t>(repeat), 0, 0, 0, {}}))
                return fail("too many items");
            if (!count(1)) return fail(TOO_LONG);
            expectItem = false;
            continue;
        }
        ItemKind kind = letter == 'I'   ? ItemKind::Integer
                        : letter == 'F' ? ItemKind::Fixed
                        : letter == 'E' ? ItemKind::Exponent
                                        : ItemKind::Literal;
        if (kind == ItemKind::Literal) return fail("unknown item");
        ++cursor.at;
        int width = readNumber(cursor);
        if (width < 0) return fail("a field width lies outside 1 to 80");
        int decimals = 0;
        if (kind != ItemKind::Integer) {
            if (cursor.peek() != '.') return fail("a real field needs .d");
            ++cursor.at;
            decimals = readNumber(cursor, 0);
            if (decimals < 0) return fail("decimals lie outside 0 to 80");
        }
        if (!add({kind, static_cast<std::uint8_t>(repeat), static_cast<std::uint8_t>(width),
                  static_cast<std::uint8_t>(decimals), 0, {}}))
            return fail("too many items");
        if (!count(repeat)) return fail(TOO_LONG);
        expectItem = false;
    }
    cursor.skipBlanks();
    if (!cursor.atEnd()) return fail("text after the closing )");
    return result;
}

namespace layout_parsing {
// Not constexpr: reaching it while the compiler evaluates layout() stops the build.
inline void malformedLayout(const char*) {}
}  // namespace layout_parsing

// A layout of the program's own, checked when the program is built.
consteval RecordLayout layout(std::string_view notation) {
    LayoutParse parsed = parseLayout(notation);
    if (parsed.error != nullptr) layout_parsing::malformedLayout(parsed.error);
    return parsed.layout;
}
