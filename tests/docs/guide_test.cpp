/*
 * The user's guide against the real programs, so that it cannot drift from
 * them: its tables of typed lines, its dialogues and its report excerpts are
 * all taken from the guide itself.
 *
 * The guide shows every reading rule as a typed line and what the program
 * reads it as.
 * A table of typed lines follows a marker line
 *     <!-- reading rules: PROBE [ORDER] -->
 * Its first column is the typed line as a code span (␣ for a blank, ⏎ between
 * lines; a cell without a code span is an empty line), its second column what
 * the program reads, in the probe's wording; further columns are prose. Each
 * probe puts the typed line into a dialogue at its prompt and turns what the
 * program prints into that wording.
 *
 * The table after <!-- refusals of pimol --> gives a refusal a row: its first
 * column the message as a code span. A message given whole (without "...")
 * for a molecule typed as one word is what `pimol calc` writes for it, or
 * `pimol dialogue` where calc computes the molecule.
 *
 * A fenced block after <!-- dialogue: examples/FILE --> (in the guide or the
 * README, whose example is marked the same way) is that example file,
 * byte for byte; one after <!-- output of examples/FILE --> is a run of the
 * example's program on it: its lines stand in the output one after the other
 * (as a terminal shows them, trailing blanks not compared). So do the lines
 * of a block after <!-- output of pimol ARGUMENTS --> in what pimol writes
 * on standard output, and after <!-- error stream of pimol ARGUMENTS --> on
 * standard error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/pty_run.h"

namespace {

struct ReadingRule {
    std::string probe;   // "compounds", "orbitals", "semimatrix", "replacement", "piroot", or an error probe
    int order = 0;       // the matrix order the probe's dialogue uses, where it needs one
    std::string typed;   // the typed line(s), blanks and line ends as typed
    std::string readAs;  // what the guide says the program reads
    int guideLine = 0;
};

void PrintTo(const ReadingRule& rule, std::ostream* out) {
    *out << "guide line " << rule.guideLine;
}

/* === The tables of the guide === */

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string trimmed(const std::string& text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> cells(const std::string& row) {
    std::vector<std::string> result;
    std::string cell;
    for (std::size_t i = 1; i < row.size(); ++i) {
        if (row[i] == '\\' && i + 1 < row.size() && row[i + 1] == '|') {
            cell += '|';
            ++i;
        } else if (row[i] == '|') {
            result.push_back(trimmed(cell));
            cell.clear();
        } else {
            cell += row[i];
        }
    }
    return result;
}

std::string typedLine(const std::string& cell) {
    std::size_t open = cell.find('`');
    if (open == std::string::npos) return "";
    std::string text = cell.substr(open + 1, cell.rfind('`') - open - 1);
    return replaceAll(replaceAll(text, "␣", " "), "⏎", "\n");
}

std::vector<ReadingRule> rulesOfTheGuide() {
    std::ifstream guide(USER_GUIDE);
    std::vector<ReadingRule> rules;
    const std::regex marker(R"(<!-- reading rules: ([\w-]+)(?: (\d+))? -->)");
    std::string line, probe;
    int order = 0, number = 0, tableRow = 0;
    while (std::getline(guide, line)) {
        ++number;
        std::smatch match;
        if (std::regex_search(line, match, marker)) {
            probe = match[1];
            order = match[2].matched ? std::stoi(match[2]) : 0;
            tableRow = 0;
        } else if (!probe.empty() && line.rfind('|', 0) == 0) {
            if (++tableRow <= 2) continue;  // the header and the rule below it
            std::vector<std::string> row = cells(line);
            rules.push_back({probe, order, typedLine(row.at(0)), row.at(1), number});
        } else if (!probe.empty() && tableRow > 0) {
            probe.clear();
        }
    }
    return rules;
}

/* === Running the programs === */

std::string runProgram(const char* binary, const std::string& input) {
    ptyrun::RunResult run = ptyrun::runThroughPipes({binary}, input);
    std::string out = replaceAll(run.out, "\r", "");
    std::size_t refusal = run.err.find("input out of range: ");
    if (refusal != std::string::npos)
        return "refused: " + run.err.substr(refusal, run.err.find('\n', refusal) - refusal);
    EXPECT_EQ(run.status, 0) << run.err;
    return out;
}

// A line as a terminal shows it: a carriage return goes back to the line's
// start and a backspace one column, and what follows writes over what was
// there; a form feed (a new page) shows nothing.
std::string shownLine(const std::string& line) {
    std::string shown;
    std::size_t column = 0;
    for (char c : line) {
        if (c == '\r') column = 0;
        else if (c == '\b') column = column > 0 ? column - 1 : 0;
        else if (c != '\f') {
            if (column < shown.size()) shown[column] = c;
            else shown += c;
            ++column;
        }
    }
    return shown;
}

std::vector<std::string> rightTrimmedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        line = shownLine(line);
        lines.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
    }
    return lines;
}

bool refused(const std::string& output) { return output.rfind("refused: ", 0) == 0; }

std::vector<std::string> linesBetween(const std::string& text, const std::string& after,
                                      const std::string& before) {
    std::vector<std::string> lines;
    std::size_t start = text.find(after);
    if (start == std::string::npos) return lines;
    std::istringstream rest(text.substr(text.find('\n', start) + 1));
    std::string line;
    while (std::getline(rest, line) && line.find(before) == std::string::npos)
        if (!trimmed(line).empty()) lines.push_back(trimmed(line));
    return lines;
}

std::string plural(std::size_t count, const std::string& noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

std::string endlessBlankLines() { return std::string(400, '\n'); }

// Each compound pass brings one report, whatever it computes.
std::string compoundsProbe(const ReadingRule& rule) {
    std::string out = runProgram(PINET_BINARY, " 1\n  1  1\n0\n" + rule.typed + "\n" + endlessBlankLines());
    std::size_t reports = 0;
    for (std::size_t at = out.find("TOTAL PI-ELECTRON ENERGY="); at != std::string::npos;
         at = out.find("TOTAL PI-ELECTRON ENERGY=", at + 1))
        ++reports;
    return plural(reports, "compound");
}

// A molecule without bonds (an empty semimatrix line): its N orbitals are the atoms' own, in
// atom order, so the F filled ones give atoms 1 to F the charge 1 - 2 = -1.
std::string orbitalsProbe(const ReadingRule& rule) {
    std::string out = runProgram(PINET_BINARY, " 1\n" + rule.typed + "\n\n 1\n" + endlessBlankLines());
    if (refused(out)) return out;
    std::size_t atoms = linesBetween(out, "The lower semimatrix you have entered is",
                                     "Enter the number of derivatives").size();
    std::size_t filled = 0;
    for (const std::string& line : linesBetween(out, "Charge densities", "Free valency indices")) {
        std::istringstream values(line);
        std::string value;
        while (values >> value) filled += value == "-1.0000";
    }
    return plural(atoms, "orbital") + ", " + std::to_string(filled) + " filled";
}

std::string semimatrixProbe(const ReadingRule& rule) {
    char counts[16];
    std::snprintf(counts, sizeof counts, "%3d  1\n", rule.order);
    std::string out = runProgram(PINET_BINARY, std::string(" 1\n") + counts + rule.typed + "\n 0\n");
    std::string rows;
    for (const std::string& row : linesBetween(out, "The lower semimatrix you have entered is",
                                               "Enter the number of derivatives"))
        rows += (rows.empty() ? "" : " / ") + row;
    return rows;
}

// The echo of a replacement shows row, column and value as read, the value to three decimals.
std::string replacementProbe(const ReadingRule& rule) {
    std::string out =
        runProgram(PINET_BINARY, " 1\n  2  1\n010\n 1\n 1\n" + rule.typed + "\n" + endlessBlankLines());
    if (refused(out)) return out;
    std::vector<std::string> echo = linesBetween(out, "and new elememt (F6.3)", "Eigenvalues");
    if (echo.empty()) return "no echo in:\n" + out;
    int row = 0, column = 0;
    double value = 0.0;
    std::istringstream(echo[0]) >> row >> column >> value;
    char text[64];
    std::snprintf(text, sizeof text, "row %d, column %d, %.3f", row, column, value + 0.0);
    return text;
}

// The roots in the order printed, to four decimals.
std::string pirootProbe(const ReadingRule& rule) {
    std::string out = runProgram(PIROOT_BINARY, "name\n" + std::to_string(rule.order) + "\n" +
                                                    rule.typed + "\n" + endlessBlankLines());
    const std::regex root(R"(ROOT NO\.\s*\d+ =\s*(\S+))");
    std::string roots;
    for (std::sregex_iterator it(out.begin(), out.end(), root), end; it != end; ++it) {
        char text[32];
        std::snprintf(text, sizeof text, "%.4f", std::stod((*it)[1]) + 0.0);
        roots += (roots.empty() ? "" : ", ") + std::string(text);
    }
    return roots;
}

// The whole dialogue is typed; the error stream's lines are joined into one.
std::string errorProbe(const char* binary, const ReadingRule& rule) {
    ptyrun::RunResult run = ptyrun::runThroughPipes({binary}, rule.typed + "\n");
    EXPECT_EQ(run.status, 1) << ptyrun::describeEnd(run);
    std::string message;
    for (const std::string& line : rightTrimmedLines(run.err))
        if (!line.empty()) message += (message.empty() ? "" : " ") + line;
    return message;
}

std::string probe(const ReadingRule& rule) {
    if (rule.probe == "compounds") return compoundsProbe(rule);
    if (rule.probe == "orbitals") return orbitalsProbe(rule);
    if (rule.probe == "semimatrix") return semimatrixProbe(rule);
    if (rule.probe == "replacement") return replacementProbe(rule);
    if (rule.probe == "piroot") return pirootProbe(rule);
    if (rule.probe == "pinet-error") return errorProbe(PINET_BINARY, rule);
    if (rule.probe == "piroot-error") return errorProbe(PIROOT_BINARY, rule);
    return "unknown probe '" + rule.probe + "'";
}

/* === The guide's dialogues and report excerpts === */

struct Excerpt {
    std::string kind;     // "dialogue", "output" or "error stream"
    std::string example;  // the example file, from the top of the source tree, or a pimol command
    std::string text;     // the fenced block's lines
    int guideLine = 0;
    std::string document = "guide";  // "guide" or "README"
};

void PrintTo(const Excerpt& excerpt, std::ostream* out) {
    *out << excerpt.kind << " of " << excerpt.example << ", " << excerpt.document << " line " << excerpt.guideLine;
}

// The excerpts of the guide and of the README, which marks its example the same way.
std::vector<Excerpt> excerptsOf(const std::string& path, const std::string& document) {
    std::ifstream guide(path);
    EXPECT_TRUE(guide) << path;
    std::vector<Excerpt> excerpts;
    const std::regex marker(R"(<!-- (dialogue:|output of|error stream of) (.+) -->)");
    std::string line;
    int number = 0;
    while (std::getline(guide, line)) {
        ++number;
        std::smatch match;
        if (!std::regex_search(line, match, marker)) continue;
        std::string kind = match[1] == "dialogue:" ? "dialogue" : match[1] == "output of" ? "output" : "error stream";
        Excerpt excerpt{kind, match[2], "", number, document};
        std::getline(guide, line);  // the opening fence
        ++number;
        while (std::getline(guide, line) && line.rfind("```", 0) != 0) {
            ++number;
            excerpt.text += line + "\n";
        }
        ++number;
        excerpts.push_back(excerpt);
    }
    return excerpts;
}

std::string fileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool containsInOrder(const std::vector<std::string>& whole, const std::vector<std::string>& part) {
    return std::search(whole.begin(), whole.end(), part.begin(), part.end()) != whole.end();
}

class GuideExcerpt : public testing::TestWithParam<Excerpt> {};

// The arguments of a pimol command line, split at blanks; a path into examples/ is taken
// from the source tree.
ptyrun::Command pimolCommand(const std::string& commandLine) {
    ptyrun::Command command;
    std::istringstream words(commandLine);
    std::string word;
    words >> word;  // "pimol"
    command.push_back(PIMOL_BINARY);
    while (words >> word)
        command.push_back(word.rfind("examples/", 0) == 0 ? std::string(SOURCE_TREE) + "/" + word : word);
    return command;
}

TEST_P(GuideExcerpt, IsWhatTheExampleHoldsOrPrints) {
    const Excerpt& excerpt = GetParam();
    if (excerpt.example.rfind("pimol ", 0) == 0) {
        if (std::string(PIMOL_BINARY).empty()) GTEST_SKIP() << "pimol is not built";
        ptyrun::RunResult run = ptyrun::runThroughPipes(pimolCommand(excerpt.example), "");
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string& stream = excerpt.kind == "output" ? run.out : run.err;
        EXPECT_TRUE(containsInOrder(rightTrimmedLines(stream), rightTrimmedLines(excerpt.text)))
            << "the guide shows:\n" << excerpt.text << "pimol wrote:\n" << replaceAll(stream, "\r", "");
        return;
    }
    std::string dialogue = fileText(std::string(SOURCE_TREE) + "/" + excerpt.example);
    ASSERT_FALSE(dialogue.empty()) << excerpt.example;
    if (excerpt.kind == "dialogue") {
        EXPECT_EQ(excerpt.text, dialogue);
        return;
    }
    bool pinet = excerpt.example.find("/pinet-") != std::string::npos;
    ptyrun::RunResult run = ptyrun::runThroughPipes({pinet ? PINET_BINARY : PIROOT_BINARY}, dialogue);
    EXPECT_TRUE(containsInOrder(rightTrimmedLines(run.out), rightTrimmedLines(excerpt.text)))
        << "the guide shows:\n" << excerpt.text << "the program printed:\n" << replaceAll(run.out, "\r", "");
}

const std::vector<Excerpt>& guideExcerpts() {
    static const std::vector<Excerpt> excerpts = [] {
        std::vector<Excerpt> all = excerptsOf(USER_GUIDE, "guide");
        std::vector<Excerpt> readme = excerptsOf(std::string(SOURCE_TREE) + "/README.md", "README");
        all.insert(all.end(), readme.begin(), readme.end());
        return all;
    }();
    return excerpts;
}

INSTANTIATE_TEST_SUITE_P(Guide, GuideExcerpt, testing::ValuesIn(guideExcerpts()),
                         [](const testing::TestParamInfo<Excerpt>& info) {
                             std::string name = (info.param.document == "guide" ? "" : info.param.document + "_") +
                                                info.param.kind + "_line" + std::to_string(info.param.guideLine);
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

/* === The reading rules === */

const std::vector<ReadingRule>& guideRules() {
    static const std::vector<ReadingRule> rules = rulesOfTheGuide();
    return rules;
}

class GuideReadingRule : public testing::TestWithParam<ReadingRule> {};

TEST_P(GuideReadingRule, ReadsTheTypedLineAsTheGuideSays) {
    const ReadingRule& rule = GetParam();
    EXPECT_EQ(probe(rule), rule.readAs) << "typed at the " << rule.probe << " prompt: \"" << rule.typed << "\"";
}

INSTANTIATE_TEST_SUITE_P(Guide, GuideReadingRule, testing::ValuesIn(guideRules()),
                         [](const testing::TestParamInfo<ReadingRule>& info) {
                             std::string name = info.param.probe + "_line" + std::to_string(info.param.guideLine);
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

/* === The refusals === */

struct RefusalRow {
    std::string message;  // "pimol: SUBJECT: reason", as the guide gives it
    std::string subject;
    int guideLine = 0;
};

void PrintTo(const RefusalRow& row, std::ostream* out) { *out << "guide line " << row.guideLine; }

// The rows whose message is whole and whose subject is a molecule typed as one word (not a
// file, a folder or a count, which need a scene of their own).
std::vector<RefusalRow> refusalsOfTheGuide() {
    std::ifstream guide(USER_GUIDE);
    std::vector<RefusalRow> rows;
    const std::regex subject(R"(^pimol: ([A-Za-z0-9\[\]()=#+@%*-]+): )");
    std::string line;
    int number = 0, tableRow = -1;
    while (std::getline(guide, line)) {
        ++number;
        if (line == "<!-- refusals of pimol -->") {
            tableRow = 0;
        } else if (tableRow >= 0 && line.rfind('|', 0) == 0) {
            if (++tableRow <= 2) continue;
            std::string message = typedLine(cells(line).at(0));
            std::smatch match;
            if (message.find("...") == std::string::npos && std::regex_search(message, match, subject))
                rows.push_back({message, match[1], number});
        } else if (tableRow > 0) {
            tableRow = -1;
        }
    }
    return rows;
}

const std::vector<RefusalRow>& guideRefusals() {
    static const std::vector<RefusalRow> rows = refusalsOfTheGuide();
    return rows;
}

class GuideRefusal : public testing::TestWithParam<RefusalRow> {};

TEST_P(GuideRefusal, IsWhatPimolSays) {
    if (std::string(PIMOL_BINARY).empty()) GTEST_SKIP() << "pimol is not built";
    const RefusalRow& row = GetParam();
    ptyrun::RunResult run = ptyrun::runThroughPipes({PIMOL_BINARY, "calc", row.subject}, "");
    if (run.status == 0) run = ptyrun::runThroughPipes({PIMOL_BINARY, "dialogue", row.subject}, "");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(rightTrimmedLines(run.err).at(0), row.message);
}

INSTANTIATE_TEST_SUITE_P(Guide, GuideRefusal, testing::ValuesIn(guideRefusals()),
                         [](const testing::TestParamInfo<RefusalRow>& info) {
                             return "line" + std::to_string(info.param.guideLine);
                         });

// A table lost from the guide would pass silently above.
TEST(GuideReadingRules, CoverEveryPrompt) {
    std::map<std::string, int> rows;
    for (const ReadingRule& rule : guideRules()) ++rows[rule.probe];
    for (const char* probeName :
         {"compounds", "orbitals", "semimatrix", "replacement", "piroot", "pinet-error", "piroot-error"})
        EXPECT_GE(rows[probeName], 3) << probeName;
    EXPECT_GE(guideExcerpts().size(), 5u);
    EXPECT_GE(guideRefusals().size(), 8u);
}

}  // namespace
