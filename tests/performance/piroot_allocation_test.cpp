/*
 * No heap allocation in an element run: a 20 x 20 matrix typed element by
 * element, its diagonalisation and the report of all 20 roots with a pause
 * before each, run on the recording console with every operator new counted
 * from the first prompt to the close of the console. As in the topology
 * program, the only allocations are the recorder's copies of long pause
 * answers.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "console/records.h"
#include "piroot/stages.h"
#include "tests/performance/allocation_counter.h"
#include "tests/performance/pause_answers.h"
#include "tests/performance/recorder_room.h"
#include "tests/support/recording_platform.h"

using namespace console;
using namespace piroot;

namespace {

constexpr int ORDER = 20;

// A ring of 20 atoms with the cross-link 1-11, one element line per bond, then a pause
// answer for every root.
std::string dialogue(const std::string& answer) {
    std::string text = "ring\n20\n";
    for (int i = 1; i < ORDER; ++i)
        text += std::to_string(i) + "," + std::to_string(i + 1) + ",1.0,0\n";
    text += "1,11,1.0,0\n1,20,1.0,99\n";
    for (int root = 1; root <= ORDER; ++root) text += answer + "\n";
    return text;
}

TEST(PirootAllocations, NoneFromFirstPromptToCloseUnlessAPauseAnswerIsLong) {
    for (const PauseAnswerCase& c : PAUSE_ANSWER_CASES) {
        SCOPED_TRACE(c.name);
        makeRoomInRecorder(1 << 20, ORDER);
        const int status = recording::runRecorded(dialogue(c.answer), [] {
            allocation_counter::start();
            runPiroot();
            closeConsole();
        });
        const std::size_t allocations = allocation_counter::stop();
        ASSERT_EQ(status, recording::RUN_RETURNED) << recording::errors();

        EXPECT_EQ(occurrences(recording::output(), "Pause - "), static_cast<std::size_t>(ORDER));
        EXPECT_EQ(occurrences(recording::output(), "ROOT NO."), static_cast<std::size_t>(ORDER));
        EXPECT_EQ(allocations, c.recorderCopies ? static_cast<std::size_t>(ORDER) : 0u);
    }
}

}  // namespace
