/*
 * The progress line of a screen, drawn on standard error only when that is a
 * terminal: molecules done, the rate, and, when the file's size is known, a
 * bar and the time left (the share of the file's bytes written so far).
 */
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "pimol/screen/pool.h"
#include "pimol/screen/shard.h"

namespace pimol {

struct ProgressFigures {
    ScreenTotals totals;
    double seconds = 0;             // since the screen started
    std::uint64_t fileBytes = 0;    // 0 when the size is not known (a pipe)
};

// The line's text, without carriage return or line end.
std::string progressLine(const ProgressFigures& figures);

// The closing line: how many molecules, how long, how many refused.
std::string summaryLine(const ProgressFigures& figures);

class ProgressDisplay {
public:
    // Draws only when standard error is a terminal. The bar covers the bytes
    // of the share that lie in the file.
    ProgressDisplay(std::uint64_t fileBytes, ByteShare share);

    // Redraws the line, at most a few times a second.
    void show(const ScreenTotals& totals);

    // Takes the line away before records are written to the same terminal,
    // so that they do not run on after it; the next show() draws it again.
    void makeRoomForRecords();

    // Replaces the line by the summary (after an interrupt too).
    void finish(const ScreenTotals& totals, bool interrupted);

private:
    ProgressFigures figures(const ScreenTotals& totals) const;
    void draw(const std::string& text);

    bool enabled_;
    bool sharesTerminal_;  // standard output is a terminal too
    bool drawn_ = false;
    std::uint64_t firstByte_;  // of the share
    std::uint64_t shareBytes_;  // of the share within the file
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastDrawn_;
};

}  // namespace pimol
