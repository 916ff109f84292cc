// The progress line's text for a file of known size and for a pipe.
#include <gtest/gtest.h>

#include "pimol/screen/progress.h"

namespace {

using pimol::ProgressFigures;

// Checks the running line and the closing summary made from the same figures, including no time
// elapsed and a size of 0, which leaves out the bar, percentage and time left.
TEST(ScreenProgress, LinesShowCountRateBarAndTimeLeft) {
    const struct {
        ProgressFigures figures;
        std::string line;
        std::string summary;
    } cases[] = {
        {{{0, 0, 0}, 0, 4000}, "0 molecules  [........................] 0%", "0 molecules in 0.0 s"},
        {{{2500, 3, 1000}, 2.0, 4000}, "2500 molecules, 3 refused  [######..................] 25%  0:06 left  1250/s",
         "2500 molecules in 2.0 s (1250/s), 3 refused"},
        {{{10000, 0, 4000}, 4000.0, 4000}, "10000 molecules  [########################] 100%  0:00 left  3/s",
         "10000 molecules in 1:06:40 (3/s)"},
        {{{99, 0, 812}, 0.5, 0}, "99 molecules  198/s", "99 molecules in 0.5 s (198/s)"},
    };
    // In the second case 1000 of 4000 bytes fill 6 of 24 cells; 2 s for that quarter leaves 6 s.
    for (const auto& c : cases) {
        EXPECT_EQ(pimol::progressLine(c.figures), c.line);
        EXPECT_EQ(pimol::summaryLine(c.figures), c.summary);
    }
}

}  // namespace
