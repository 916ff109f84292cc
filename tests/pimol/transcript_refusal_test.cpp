/*
 * Transcripts that must not read: cut short anywhere, not one of ours, or
 * changed inside. Each is refused with a message naming the first record that
 * does not fit; a run that ended on an error reads as what was complete.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "pimol/transcript/records.h"
#include "pimol/transcript/transcript.h"
#include "tests/pimol/test_files.h"
#include "tests/support/pty_run.h"

namespace {

namespace fs = std::filesystem;
using pimol::readTranscript;
using pimol::TranscriptRefused;

std::string caseText(const std::string& name) {
    return pimoltest::fileText(fs::path(TRANSCRIPT_CASES) / name);
}

// The message of the refusal, or "" when the text reads.
std::string refusal(const std::string& text) {
    try {
        readTranscript(text);
    } catch (const TranscriptRefused& refused) {
        return refused.what();
    }
    return "";
}

const std::optional<pimol::Stop>& stopOf(const pimol::Transcript& transcript) {
    return std::visit([](const auto& run) -> const std::optional<pimol::Stop>& { return run.stop; }, transcript);
}

// Cut at every line end and in the middle of every line, a transcript is
// refused, or reads as a run that stopped after a prompt; only the whole of
// it reads as complete.
TEST(TranscriptRefusal, EveryCutIsRefusedOrStopsAtAPrompt) {
    for (const char* name : {"pinet/pyridine.out", "pinet/naphthalene.out", "pinet/ethylene.tty.out",
                             "pinet/two-molecules-no-derivatives.out", "piroot/butadiene.out"}) {
        const std::string whole = caseText(name);
        ASSERT_FALSE(whole.empty()) << name;
        ASSERT_FALSE(stopOf(readTranscript(whole))) << name;
        // Cuts before the line end of the last record (the close of the run's
        // open line follows it).
        const size_t complete = whole.rfind("\r\n", whole.size() - 3);
        for (size_t cut = 0; cut < complete; ++cut) {
            bool lineEnd = whole[cut] == '\n';
            bool midLine = cut > 0 && whole[cut - 1] != '\n' && whole[cut - 1] != '\r' && whole[cut] != '\r' && cut % 7 == 0;
            if (!lineEnd && !midLine) continue;
            std::string prefix = whole.substr(0, lineEnd ? cut + 1 : cut);
            try {
                pimol::Transcript transcript = readTranscript(prefix);
                const std::optional<pimol::Stop>& stop = stopOf(transcript);
                ASSERT_TRUE(stop) << name << " cut at " << cut << " reads as complete";
                EXPECT_TRUE(lineEnd) << name << " cut at " << cut;
                EXPECT_TRUE(stop->prompt.starts_with("Enter") || stop->prompt.starts_with("INP") ||
                            stop->prompt.starts_with("For parent") || stop->prompt.starts_with("If only") ||
                            isdigit(static_cast<unsigned char>(stop->prompt.back())))
                    << name << " cut at " << cut << " stops after " << stop->prompt;
            } catch (const TranscriptRefused& refused) {
                std::string message = refused.what();
                EXPECT_TRUE(message.starts_with("line ") || message.starts_with("the transcript is"))
                    << name << " cut at " << cut << ": " << message;
            }
        }
    }
}

struct RefusalCase {
    const char* name;
    std::string text;
    std::string message;  // what the refusal must say, from its start
};

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(TranscriptRefusal, NamesTheFirstRecordThatDoesNotFit) {
    const std::string benzene = caseText("pinet/benzene.out");
    const std::string butadiene = caseText("piroot/butadiene.out");
    const std::string perylene = caseText("pinet/perylene.out");
    const std::string row21 = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0";
    const RefusalCase cases[] = {
        {"empty", "", "the transcript is empty"},
        {"not a transcript", "# Notes\nbenzene: -8 beta\n", "line 1: \"# Notes\" does not fit"},
        {"a letter in an eigenvalue", replaced(benzene, "   -2.0000 -1.0000", "   -2.0000 -1.00x0"),
         "line 25: \"   -2.0000 -1.00x0 "},
        {"a real without its decimal point", replaced(benzene, "ENERGY=   -8.0000", "ENERGY=        -8"),
         "line 38: \"TOTAL PI-ELECTRON ENERGY=        -8\" does not fit"},
        {"a charge of a point and no digit",
         replaced(benzene, "     .0000   .0000   .0000   .0000   .0000   .0000", "         .   .0000   .0000   .0000   .0000   .0000"),
         "line 42: \"         .   .0000 "},
        {"an energy the filled orbitals do not give",
         replaced(benzene, "ENERGY=   -8.0000", "ENERGY=   -7.0000"), "line 38: \"TOTAL PI-ELECTRON ENERGY=   -7.0000\" does not fit (expected twice the sum of the lowest 3 energies"},
        {"a coefficient row of the wrong atom", replaced(benzene, "  4    .40825", "  7    .40825"),
         "line 32: \"  7    .40825 "},
        {"a semimatrix echo with too few rows", replaced(benzene, "1 0 0 0 1 0\r\n", ""),
         "line 22: \"  J=     1         2         3         4         5         6\" does not fit (expected the orbital numbers 1 to 5)"},
        {"cut in a record", benzene.substr(0, benzene.find("   .6667  1.0000   .0000   .6667")),
         "line 49: the transcript is cut short in the record \"    1.0000\""},
        {"no stop message", benzene.substr(0, benzene.find("Stop")), "the transcript is cut short after line 53"},
        {"a record after the stop", benzene + "more\r\n", "line 56: \"more\" does not fit (expected nothing after"},
        {"a partial line after the stop", benzene + "more", "line 56: the transcript is cut short in the record \"more\""},
        {"a coefficient row one column short", replaced(benzene, "  2    .40825   -.57624", "  2    .40825  -.57624"),
         "line 30: \"  2    .40825  -.57624 "},
        {"a semimatrix of more rows than either program holds",
         replaced(perylene, "Enter the number of derivatives", row21 + "\r\nEnter the number of derivatives"),
         "line 31: \"" + row21 + "\" does not fit (expected \"Enter the number of derivatives in I2 format\")"},
        {"a root's component numbered wrong", replaced(butadiene, "       2    1 ", "       3    1 "),
         "line 19: \"       3    1 "},
        {"piroot cut after its first root", butadiene.substr(0, butadiene.find("Pause", 200)),
         "the transcript is cut short after line 21: expected \"Pause"},
    };
    for (const RefusalCase& c : cases) {
        std::string message = refusal(c.text);
        EXPECT_TRUE(message.starts_with(c.message)) << c.name << ": " << message;
    }
}

// The number rules of a field, on the texts a report's fixed-point, exponent and integer
// fields hold, down to fields of one column: a real has its point and a digit before any
// exponent; a field of asterisks is a value too wide for it.
TEST(TranscriptRefusal, ReadsANumberOnlyAsAFieldOfItsKindWritesIt) {
    const struct {
        const char* field;
        std::optional<double> real;
        std::optional<int> integer;
    } cases[] = {
        {"   -.5000", -0.5, std::nullopt},         {"  10.0000", 10.0, std::nullopt},
        {" .16180340E+01", 1.618034, std::nullopt}, {"-.16180340E-01", -0.01618034, std::nullopt},
        {"        -8", std::nullopt, -8},            {"  12", std::nullopt, 12},
        {"7", std::nullopt, 7},                      {"0", std::nullopt, 0},
        {".", std::nullopt, std::nullopt},           {"-", std::nullopt, std::nullopt},
        {"-.", std::nullopt, std::nullopt},          {".E+01", std::nullopt, std::nullopt},
        {"E", std::nullopt, std::nullopt},           {"1.5x", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},            {"   ", std::nullopt, std::nullopt},
        {"+1.0", std::nullopt, std::nullopt},        {"1 .0", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.field + "\"");
        EXPECT_EQ(pimol::realField(c.field), c.real);
        EXPECT_EQ(pimol::integerField(c.field), c.integer);
    }
    for (const char* tooWide : {"*", "**********"}) {
        std::optional<double> value = pimol::realField(tooWide);
        ASSERT_TRUE(value) << tooWide;
        EXPECT_TRUE(std::isnan(*value)) << tooWide;
    }
}

// With standard error saved into the same file, a run that ended on an error
// still reads, and the stop carries the program's report.
TEST(TranscriptRefusal, ARunEndedOnAnErrorGivesTheCompleteCompoundsAndWhereItStopped) {
    ptyrun::RunResult run = ptyrun::runThroughPipes({"/bin/sh", "-c", PINET_BINARY " 2>&1"}, caseText("pinet/end-of-input.in"));
    ASSERT_EQ(run.status, 1) << run.out;
    pimol::Transcript transcript = readTranscript(run.out);
    const pimol::PinetResults& pinet = std::get<pimol::PinetResults>(transcript);
    ASSERT_EQ(pinet.molecules.size(), 1u);
    EXPECT_EQ(pinet.molecules[0].compounds.size(), 1u);
    ASSERT_TRUE(pinet.stop);
    EXPECT_EQ(pinet.stop->where, "molecule 1, compound 2");
    EXPECT_EQ(pinet.stop->prompt, "For parent compound only, hit enter");
    EXPECT_EQ(pinet.stop->message, "run-time error F6501: READ(CON) - end of input");
}

}  // namespace
