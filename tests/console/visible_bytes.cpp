/*
 * Spells carriage return, line feed, form feed and backspace as two-character escapes and copies
 * other bytes, a backslash included, unchanged.
 */
#include "tests/console/visible_bytes.h"

std::string visible(std::string_view bytes) {
    std::string shown;
    for (char c : bytes) {
        switch (c) {
            case '\r': shown += "\\r"; break;
            case '\n': shown += "\\n"; break;
            case '\f': shown += "\\f"; break;
            case '\b': shown += "\\b"; break;
            default: shown += c;
        }
    }
    return shown;
}
