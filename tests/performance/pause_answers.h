/*
 * What both programs' allocation tests share: the pause answers they run
 * with, and a count of a text's occurrences in the recorded output. The
 * console keeps a pause answer in storage of its own, however long it is;
 * only the recorder allocates, once for each command it keeps that is longer
 * than a string's small buffer.
 */
#pragma once

#include <cstddef>
#include <string>

struct PauseAnswerCase {
    const char* name;
    const char* answer;   // typed at every pause
    bool recorderCopies;  // the recorder keeps each command in storage of its own
};

inline constexpr PauseAnswerCase PAUSE_ANSWER_CASES[] = {
    {"blank answers", "", false},
    {"answers within the small buffer", "true", false},
    {"answers longer than the small buffer", "echo a longer command", true},
};

inline std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}
