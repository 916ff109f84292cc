/*
 * Turns the running totals of a screen into one line on standard error, redrawn in place, and a
 * closing summary. Each show() that is due sends the totals through figures(), which counts bytes
 * from the start of the share and adds the elapsed time, then through progressLine() to draw().
 * makeRoomForRecords() has to run before records are written to the same terminal, or they would
 * run on after the line. drawn_ and lastDrawn_ carry the state between these calls.
 */
#include "pimol/screen/progress.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pimol {

namespace {

constexpr int BAR_WIDTH = 24;
constexpr auto REDRAW_INTERVAL = std::chrono::milliseconds(200);
// Carriage return, then erase to the end of the line.
constexpr std::string_view LINE_START = "\r\033[K";

// Rounds to whole seconds before splitting, so that a carry reaches the minutes: 59.7 gives 1:00,
// and 3725 gives 1:02:05.
std::string clock(double seconds) {
    long whole = std::lround(seconds);
    char text[32];
    if (whole >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60, whole % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

// A screen's length: seconds to a tenth under a minute, the clock beyond.
std::string duration(double seconds) {
    // From 59.95 on, one decimal would print as "60.0 s"; the clock gives 1:00 instead.
    if (seconds >= 59.95) return clock(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

std::string rate(const ProgressFigures& figures) {
    // An empty text tells both callers to leave the rate out, and no division by zero happens.
    if (figures.seconds <= 0) return "";
    return std::to_string(std::lround(static_cast<double>(figures.totals.molecules) / figures.seconds)) + "/s";
}

std::string refusedNote(const ScreenTotals& totals) {
    return totals.refused ? ", " + std::to_string(totals.refused) + " refused" : "";
}

}  // namespace

std::string progressLine(const ProgressFigures& figures) {
    const ScreenTotals& totals = figures.totals;
    std::string line = std::to_string(totals.molecules) + " molecules" + refusedNote(totals);
    if (figures.fileBytes > 0) {
        // The cap keeps `filled` within the bar; beyond it the count of dots would go negative.
        // With 500 of 2000 bytes the share is 0.25: 6 marks, 18 dots, 25%.
        double share = std::min(1.0, static_cast<double>(totals.bytes) / static_cast<double>(figures.fileBytes));
        int filled = static_cast<int>(share * BAR_WIDTH);
        line += "  [" + std::string(filled, '#') + std::string(BAR_WIDTH - filled, '.') + "] " +
                std::to_string(static_cast<int>(share * 100)) + "%";
        // The estimate takes the remaining bytes to go at the pace so far: 30 s at a share of 0.25
        // leaves 30 * 0.75 / 0.25 = 90 s, shown as 1:30. Without bytes written the share is 0 and
        // cannot divide.
        if (totals.bytes > 0 && figures.seconds > 0)
            line += "  " + clock(figures.seconds * (1 - share) / share) + " left";
    }
    std::string perSecond = rate(figures);
    if (!perSecond.empty()) line += "  " + perSecond;
    return line;
}

std::string summaryLine(const ProgressFigures& figures) {
    std::string line = std::to_string(figures.totals.molecules) + " molecules in " + duration(figures.seconds);
    std::string perSecond = rate(figures);
    if (!perSecond.empty()) line += " (" + perSecond + ")";
    return line + refusedNote(figures.totals);
}

// Both ends are cut to the file's size, so a share starting past the end, or a size of 0, has no
// bytes and gets no bar. Setting lastDrawn_ one interval back lets the first show() draw at once.
ProgressDisplay::ProgressDisplay(std::uint64_t fileBytes, ByteShare share)
    : enabled_(::isatty(STDERR_FILENO) == 1),
      sharesTerminal_(enabled_ && ::isatty(STDOUT_FILENO) == 1),
      firstByte_(std::min(share.first, fileBytes)),
      shareBytes_(std::min(share.end, fileBytes) - firstByte_),
      start_(std::chrono::steady_clock::now()),
      lastDrawn_(start_ - REDRAW_INTERVAL) {}

ProgressFigures ProgressDisplay::figures(const ScreenTotals& totals) const {
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
    ScreenTotals ofShare = totals;
    // The totals count bytes from the start of the file. The test keeps the unsigned difference
    // from wrapping while they are still below the share's first byte.
    ofShare.bytes = totals.bytes > firstByte_ ? totals.bytes - firstByte_ : 0;
    return {.totals = ofShare, .seconds = elapsed.count(), .fileBytes = shareBytes_};
}

void ProgressDisplay::draw(const std::string& text) {
    std::string bytes = std::string(LINE_START) + text;
    // Standard error is unbuffered; one write keeps the line whole.
    std::fwrite(bytes.data(), 1, bytes.size(), stderr);
    // An empty text only erases, so there is then no line left to take away.
    drawn_ = !text.empty();
}

void ProgressDisplay::show(const ScreenTotals& totals) {
    if (!enabled_) return;
    auto now = std::chrono::steady_clock::now();
    if (now - lastDrawn_ < REDRAW_INTERVAL) return;
    lastDrawn_ = now;
    draw(progressLine(figures(totals)));
}

void ProgressDisplay::makeRoomForRecords() {
    if (sharesTerminal_ && drawn_) {
        draw("");
        lastDrawn_ -= REDRAW_INTERVAL;  // so that the line comes back with the next show()
    }
}

void ProgressDisplay::finish(const ScreenTotals& totals, bool interrupted) {
    if (!enabled_) return;
    // Drawn whatever the redraw interval says; the line end keeps later output from overwriting
    // the summary.
    draw(summaryLine(figures(totals)) + (interrupted ? ", interrupted\n" : "\n"));
}

}  // namespace pimol
