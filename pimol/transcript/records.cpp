/*
 * Cutting a transcript into records, and reading one field of a record.
 */
#include "pimol/transcript/records.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace pimol {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The text a console shows of one line: a carriage return returns the cursor,
// so only what follows the last one inside the line is seen; the form feed and
// backspace of a new page show nothing. A terminal's own output translation
// (a line feed sent as carriage return and line feed) doubles the carriage
// return at the line's end, as a session recorder saves it.
std::string_view shownText(std::string_view line) {
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t lastReturn = line.rfind('\r');
    if (lastReturn != std::string_view::npos) line.remove_prefix(lastReturn + 1);
    return line;
}

bool isPageControl(std::string_view line) {
    return line.find_first_not_of("\r\f\b ") == std::string_view::npos;
}

}  // namespace

// Without its leading and trailing blanks and tabs. (A loop of its own: the
// library's find_first_not_of searches the set of blanks once per character,
// and a transcript has some hundred thousand fields to trim.)
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string quoted(std::string_view text) {
    constexpr size_t SHOWN = 60;
    std::string shown;
    for (char c : text.substr(0, SHOWN)) {
        if (static_cast<unsigned char>(c) < 0x20) {
            static constexpr char HEX[] = "0123456789abcdef";
            shown += "\\x";
            shown += HEX[(c >> 4) & 0xf];
            shown += HEX[c & 0xf];
        } else {
            shown += c;
        }
    }
    if (text.size() > SHOWN) shown += "...";
    return "\"" + shown + "\"";
}

std::vector<Record> splitRecords(std::string_view text, std::optional<Record>& cutRecord) {
    std::vector<Record> records;
    records.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')));
    int line = 0;
    while (!text.empty()) {
        ++line;
        size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (end == std::string_view::npos) {
            cutRecord = Record{line, shownText(raw)};
            break;
        }
        // The new page's form feed and backspace come before the record's own
        // carriage return; a line of nothing but such bytes shows nothing.
        if (isPageControl(raw)) continue;
        std::string_view shown = shownText(raw);
        if (trimmed(shown).empty()) continue;
        records.push_back({line, shown});
    }
    return records;
}

std::optional<double> realField(std::string_view field) {
    field = trimmed(field);
    if (field.empty()) return std::nullopt;
    if (field.find_first_not_of('*') == std::string_view::npos) return std::numeric_limits<double>::quiet_NaN();
    // The report writes no digit before the point ("-.5000"), which
    // from_chars wants; the whole field must be the number, with its point
    // and a digit before any exponent (a lone "." is no zero).
    std::string_view significand = field.substr(0, field.find_first_of("Ee"));
    if (significand.find_first_of("0123456789") == std::string_view::npos) return std::nullopt;
    std::string normal(field);
    size_t digitsAt = normal[0] == '-' ? 1 : 0;
    if (digitsAt < normal.size() && normal[digitsAt] == '.') normal.insert(digitsAt, "0");
    double value = 0;
    auto [end, error] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (error != std::errc() || end != normal.data() + normal.size()) return std::nullopt;
    if (normal.find('.') == std::string::npos) return std::nullopt;
    return value;
}

std::optional<int> integerField(std::string_view field) {
    field = trimmed(field);
    int value = 0;
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return value;
}

}  // namespace pimol
