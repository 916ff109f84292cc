/*
 * Renders a byte string as printable ASCII in one pass, with an escape for each byte outside that
 * range.
 */
#include "tests/support/visible_bytes.h"

std::string visible(std::string_view bytes) {
    std::string text;
    for (unsigned char c : bytes) {
        switch (c) {
            case '\r':
                text += "\\r";
                break;
            case '\n':
                text += "\\n";
                break;
            case '\f':
                text += "\\f";
                break;
            case '\b':
                text += "\\b";
                break;
            case '\t':
                text += "\\t";
                break;
            // Doubled so that a real backslash followed by n differs from an escaped line feed.
            case '\\':
                text += "\\\\";
                break;
            default:
                if (c < 0x20 || c >= 0x7f) {
                    // Exactly four characters and the terminating null: 0x1b becomes \x1b.
                    char hex[5];
                    std::snprintf(hex, sizeof hex, "\\x%02x", c);
                    text += hex;
                } else {
                    text += static_cast<char>(c);
                }
        }
    }
    return text;
}
