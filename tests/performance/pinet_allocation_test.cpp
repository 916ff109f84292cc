/*
 * No heap allocation in a topology run: whole dialogues of 20-atom molecules,
 * derivatives with replacements and both report blocks with their pauses, run
 * on the recording console with every operator new counted from the banner to
 * the stop. The only allocations are the recorder's copies of pause answers
 * longer than a string's small buffer, one for each pause.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "pinet/stages.h"
#include "tests/performance/allocation_counter.h"
#include "tests/performance/pause_answers.h"
#include "tests/performance/recorder_room.h"
#include "tests/support/recording_platform.h"

using namespace pinet;

namespace {

constexpr int ATOMS = 20;
constexpr int MOLECULES = 2;
constexpr int PASSES = 3;
constexpr int PAUSES_PER_PASS = 2;  // report blocks of orbitals 1 to 10 and 11 to 20

// A ring of 20 atoms with the cross-link 1-11: the 210 digits of its lower semimatrix,
// 80 to a record.
std::string ringSemimatrix() {
    std::string digits;
    for (int i = 1; i <= ATOMS; ++i) {
        for (int j = 1; j <= i; ++j) {
            bool bonded = i - j == 1 || (i == ATOMS && j == 1) || (i == 11 && j == 1);
            digits += bonded ? '1' : '0';
        }
    }
    std::string records;
    for (std::size_t at = 0; at < digits.size(); at += 80) records += digits.substr(at, 80) + "\n";
    return records;
}

// Per molecule: the parent, a derivative with two replacements (a diagonal and a bond)
// and one with a replacement between atoms that the parent does not bond. Every pause is
// answered with `answer`.
std::string dialogue(const std::string& answer) {
    const std::string pauses = answer + "\n" + answer + "\n";
    std::string text = " 2\n";
    for (int molecule = 1; molecule <= MOLECULES; ++molecule) {
        text += " 20 10\n" + ringSemimatrix() + " 3\n";
        text += "\n" + pauses;
        text += " 2\n 1 1-0.500\n 1 2-0.800\n" + pauses;
        text += " 1\n1020-1.200\n" + pauses;
    }
    return text;
}

TEST(PinetAllocations, NoneFromBannerToStopUnlessAPauseAnswerIsLong) {
    for (const PauseAnswerCase& c : PAUSE_ANSWER_CASES) {
        SCOPED_TRACE(c.name);
        const int pauses = MOLECULES * PASSES * PAUSES_PER_PASS;
        makeRoomInRecorder(1 << 20, pauses);
        const int status = recording::runRecorded(dialogue(c.answer), [] {
            allocation_counter::start();
            runPinet();
        });
        const std::size_t allocations = allocation_counter::stop();

        ASSERT_EQ(status, 0) << recording::errors();
        EXPECT_EQ(occurrences(recording::output(), "Pause - "), static_cast<std::size_t>(pauses));
        EXPECT_EQ(occurrences(recording::output(), "MODIFICATIONS"),
                  static_cast<std::size_t>(2 * MOLECULES));
        EXPECT_EQ(allocations, c.recorderCopies ? static_cast<std::size_t>(pauses) : 0u);
    }
}

}  // namespace
