/*
 * `pimol read` on real transcripts: every transcript test case and every
 * example dialogue run through pinet or piroot in both console modes. The JSON
 * it writes is checked against the numbers of the transcript as a plain
 * reading of its words finds them (every value with its printed decimals),
 * and against the orbital counts typed in the dialogue.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

#include "tests/pimol/json_value.h"
#include "tests/pimol/pimol_runs.h"
#include "tests/support/pty_run.h"
#include "tests/pimol/test_files.h"

namespace {

namespace fs = std::filesystem;
using pimoltest::fileText;
using jsontest::Value;

// The argument "-" makes the command take its transcript from standard input, so no temporary file
// is needed and messages name the transcript as "-".
ptyrun::RunResult pimolRead(const std::string& transcript) {
    return pimoltest::runPimol({"read", "-"}, transcript);
}

// ===== The transcript read as words =========================================

// The words of a transcript, with its control bytes as blanks.
std::vector<std::string> words(const std::string& text) {
    // Of the three bytes blanked, the backspace is the one that matters to the split: the stream's
    // >> already takes carriage return and form feed as white space, but would keep a backspace
    // inside a word.
    std::string blanked = text;
    for (char& c : blanked)
        if (c == '\r' || c == '\f' || c == '\b') c = ' ';
    std::istringstream in(blanked);
    std::vector<std::string> all;
    for (std::string word; in >> word;) all.push_back(word);
    return all;
}

// A fixed-point number as JSON writes it: ".5000" is 0.5000.
std::string asJson(std::string word) {
    // The index of the first character after the sign, so "-.5000" becomes "-0.5000" with the zero
    // behind the minus. "1.2000" and whole numbers such as "12" come back unchanged, and so does
    // an empty word, whose index 0 reads the terminating null.
    size_t digits = word[0] == '-' ? 1 : 0;
    if (word[digits] == '.') word.insert(digits, "0");
    return word;
}

// Tells an energy from an orbital number in the eigenvalue list: the numbers are printed without a
// decimal point.
bool isReal(const std::string& word) { return word.find('.') != std::string::npos; }

// What the transcript prints for one compound. Numbers stay strings, so that a comparison covers
// the printed decimals and not just the value.
struct WordCompound {
    std::vector<std::string> replacements;  // row, column, value, ...
    std::vector<std::string> energies;
    // Indexed [atom][orbital], the order of the printed table. The JSON has it the other way
    // round, by orbital and then by atom.
    std::vector<std::vector<std::string>> coefficientRows;  // by atom
    std::string totalEnergy;
    // The bond orders are the lower triangle with its diagonal, row by row: for two atoms (1,1),
    // (2,1), (2,2).
    std::vector<std::string> charges, freeValences, bondOrders;
    // Set once the bond order matrix has been taken, the last part of a compound's report.
    // Compounds without it are dropped at the end of pinetWords.
    bool complete = false;
};

// The digits are the connectivity matrix as single words, row after row; the compounds stand in
// the order of the report.
struct WordMolecule {
    std::vector<std::string> digits;
    std::vector<WordCompound> compounds;
};

// Walks the words by the report's headings.
std::vector<WordMolecule> pinetWords(const std::vector<std::string>& w) {
    std::vector<WordMolecule> molecules;
    // Collects words from i up to the first one found in `ends` and leaves i on that word, or at
    // the end of the list if none comes. An i already past the end gives an empty list. The main
    // loop's own ++i then steps over the end word, so a branch must step back where that word is
    // itself a heading.
    auto takeUntil = [&](size_t& i, std::initializer_list<const char*> ends) {
        std::vector<std::string> taken;
        for (; i < w.size(); ++i) {
            for (const char* end : ends)
                if (w[i] == end) return taken;
            taken.push_back(w[i]);
        }
        return taken;
    };
    // Each branch works on the latest molecule and compound, so it relies on the headings' order:
    // "MOLECULE" opens a molecule, "modified," a compound in it, and the report's numbers follow.
    for (size_t i = 0; i < w.size(); ++i) {
        if (w[i] == "MOLECULE") {
            molecules.emplace_back();
        } else if (w[i] == "entered" && !molecules.empty()) {
            // Skips "entered" and the "is" after it. The condition above keeps an "entered" that
            // comes before the first molecule from reaching back() on an empty list.
            i += 2;  // "is"
            molecules.back().digits = takeUntil(i, {"Enter"});
            --i;
        } else if (w[i] == "modified,") {
            molecules.back().compounds.emplace_back();
        } else if (w[i] == "(F6.3)") {
            // Row, column and value are the three words after the format. The bound on i + k
            // matters for a transcript that ends at the prompt. i itself stays put, and the loop
            // walks over the three words without finding a heading in them.
            for (int k = 1; k <= 3 && i + k < w.size(); ++k) molecules.back().compounds.back().replacements.push_back(w[i + k]);
        } else if (w[i] == "Eigenvalues") {
            i += 2;  // "J="
            std::vector<std::string> numbers = takeUntil(i, {"Eigenfunctions"});
            // The leading words without a decimal point are the orbital numbers, and their count
            // is the width of this block. From "1 2 3 2.0000 1.0000 -1.0000" the count is 3 and
            // the energies start at index 3.
            size_t count = 0;
            while (count < numbers.size() && !isReal(numbers[count])) ++count;
            auto& energies = molecules.back().compounds.back().energies;
            // Appended, not assigned: a compound whose orbitals are printed in several blocks
            // passes here once for each block.
            energies.insert(energies.end(), numbers.begin() + count, numbers.end());
            i += 2;  // "Eigenfunctions J="
            // The orbital numbers are printed again above the coefficients. They must be passed
            // over, or the first would be taken for an atom number and shift every row.
            for (size_t n = 0; n < count; ++n) ++i;
            std::vector<std::string> rows = takeUntil(i, {"Pause"});
            auto& rowsByAtom = molecules.back().compounds.back().coefficientRows;
            // A row is the atom number and `count` coefficients, hence the stride of count + 1:
            // with 3 orbitals the rows start at 0, 4 and 8. `atom` starts again at 0 in each
            // block, so later blocks lengthen the same atoms' rows.
            for (size_t at = 0, atom = 0; at < rows.size(); at += count + 1, ++atom) {
                // The first block creates the rows; in later ones they exist already.
                if (rowsByAtom.size() <= atom) rowsByAtom.emplace_back();
                // The + 1 leaves out the atom number at the head of the row.
                rowsByAtom[atom].insert(rowsByAtom[atom].end(), rows.begin() + at + 1, rows.begin() + at + 1 + count);
            }
        } else if (w[i] == "ENERGY=") {
            molecules.back().compounds.back().totalEnergy = w[++i];
        } else if (w[i] == "densities") {
            // Stops on "Free", which is no heading here; the walk goes on to "indices", the word
            // that opens the next list.
            molecules.back().compounds.back().charges = takeUntil(++i, {"Free"});
        } else if (w[i] == "indices") {
            molecules.back().compounds.back().freeValences = takeUntil(++i, {"Bond"});
        } else if (w[i] == "matrix" && i > 0 && w[i - 1] == "order") {
            // "matrix" alone is too common a word to go by, so the one before it must be "order".
            // The test of i > 0 keeps w[i - 1] inside the list.
            auto& compound = molecules.back().compounds.back();
            compound.bondOrders = takeUntil(++i, {"Enter", "Stop", "MOLECULE"});
            compound.complete = true;
            // The list may have ended on "MOLECULE". Without the step back the loop would pass
            // over it, and the next molecule's compounds would be added to this one.
            --i;
        }
    }
    // A compound cut off by an error stop is left out, as it is from the JSON. Its molecule stays
    // even with no compound left, so that the molecule counts still agree.
    for (WordMolecule& molecule : molecules)
        std::erase_if(molecule.compounds, [](const WordCompound& c) { return !c.complete; });
    return molecules;
}

// Each atom's `member`, against the printed values of a report's list.
void expectAtomValues(const Value& atoms, const char* member, const std::vector<std::string>& printed,
                      const std::string& what) {
    // The lengths must agree before the loop indexes both lists. A failure here leaves this
    // function only, and the caller goes on to its next check.
    ASSERT_EQ(atoms.size(), printed.size()) << what;
    for (size_t i = 0; i < printed.size(); ++i)
        EXPECT_EQ(atoms[i][member].text, asJson(printed[i])) << what << " [" << i << "]";
}

// ===== The cases ============================================================

struct ReadCase {
    std::string name;
    std::string program;  // pinet or piroot
    std::string transcript;
    std::string dialogue;  // what was typed
    // False for a run that stopped on an error; checkRead then expects a message and a filled
    // "stopped" in place of silence and null.
    bool complete = true;
};

// The orbital counts typed on the dialogue's second line, (2I3).
std::pair<int, int> typedCounts(const std::string& dialogue) {
    std::istringstream in(dialogue);
    std::string line;
    std::getline(in, line);
    // The second getline overwrites the first line, which is not needed.
    std::getline(in, line);
    // Pads a short line so that both fields exist; substr(3, 3) would throw on a line of fewer
    // than three characters. "  6  3" gives 6 and 3, while " 4" gives 4 and, from the blank field,
    // 0.
    line.resize(6, ' ');
    return {std::atoi(line.substr(0, 3).c_str()), std::atoi(line.substr(3, 3).c_str())};
}

// Compares text with text wherever the transcript prints a number. The ASSERT checks guard the
// indexing that follows them, and a failed one ends the check of this case alone.
void checkPinet(const ReadCase& c, const Value& json) {
    std::vector<WordMolecule> molecules = pinetWords(words(c.transcript));
    const Value& jsonMolecules = json["molecules"];
    ASSERT_EQ(jsonMolecules.size(), molecules.size());
    for (size_t m = 0; m < molecules.size(); ++m) {
        const Value& molecule = jsonMolecules[m];
        const WordMolecule& printed = molecules[m];
        std::vector<std::string> digits;
        for (const Value& row : molecule["connectivity"].items)
            for (const Value& digit : row.items) digits.push_back(digit.text);
        EXPECT_EQ(digits, printed.digits) << "connectivity";
        int n = static_cast<int>(molecule["connectivity"].size());
        const Value& compounds = molecule["pi_systems"][0]["compounds"];
        // The typed counts belong to the first molecule, since they are read from the dialogue's
        // second line. A run that stopped before its connectivity was printed has nothing to hold
        // them to.
        if (m == 0 && c.dialogue.size() > 0 && !printed.digits.empty()) {
            auto [typedN, typedFilled] = typedCounts(c.dialogue);
            EXPECT_EQ(n, typedN);
            if (!printed.compounds.empty()) {
                // The dialogue gives filled orbitals, the JSON electrons, two to an orbital: 3
                // filled are 6 electrons.
                EXPECT_EQ(compounds[0]["electrons"].number, 2 * typedFilled);
            }
        }
        ASSERT_EQ(compounds.size(), printed.compounds.size()) << "molecule " << m + 1;
        for (size_t k = 0; k < printed.compounds.size(); ++k) {
            const Value& compound = compounds[k];
            // From here to the end of the loop `words` is the printed compound and hides the
            // function of the same name.
            const WordCompound& words = printed.compounds[k];
            const std::string where = "molecule " + std::to_string(m + 1) + " compound " + std::to_string(k + 1);
            // Flattened to row, column, value, the order in which pinetWords stores them, so one
            // index serves both lists.
            std::vector<std::string> replacements;
            for (const Value& r : compound["replacements"].items)
                replacements.insert(replacements.end(), {r["row"].text, r["column"].text, r["value"].text});
            ASSERT_EQ(replacements.size(), words.replacements.size()) << where;
            for (size_t i = 0; i < replacements.size(); ++i)
                EXPECT_EQ(replacements[i], asJson(words.replacements[i])) << where << " replacement";
            const Value& orbitals = compound["orbitals"];
            ASSERT_EQ(static_cast<int>(orbitals.size()), n) << where;
            std::vector<std::string> energies;
            for (size_t o = 0; o < orbitals.size(); ++o) {
                EXPECT_EQ(orbitals[o]["number"].number, o + 1.0);
                energies.push_back(orbitals[o]["energy"].text);
                // The indices swap here: the JSON lists the atoms within an orbital, the
                // transcript the orbitals within an atom's row.
                for (int atom = 0; atom < n; ++atom)
                    EXPECT_EQ(orbitals[o]["coefficients"][atom].text, asJson(words.coefficientRows[atom][o]))
                        << where << " orbital " << o + 1 << " atom " << atom + 1;
            }
            std::vector<std::string> printedEnergies;
            for (const std::string& e : words.energies) printedEnergies.push_back(asJson(e));
            EXPECT_EQ(energies, printedEnergies) << where;
            EXPECT_EQ(compound["total_pi_energy"].text, asJson(words.totalEnergy)) << where;
            expectAtomValues(compound["atoms"], "pinet_charge", words.charges, where + " charges");
            expectAtomValues(compound["atoms"], "free_valence", words.freeValences, where + " free valences");
            // The transcript prints half of the matrix, so that half is compared with the print
            // and the other half with its mirror image. For n = 6 the list has 21 values.
            std::vector<std::string> lower;
            for (int i = 0; i < n; ++i)
                for (int j = 0; j <= i; ++j) {
                    lower.push_back(compound["bond_order_matrix"][i][j].text);
                    EXPECT_EQ(compound["bond_order_matrix"][j][i].text, lower.back()) << where << " symmetry";
                }
            std::vector<std::string> printedLower;
            for (const std::string& p : words.bondOrders) printedLower.push_back(asJson(p));
            EXPECT_EQ(lower, printedLower) << where;
            // The HOMO's level holds the highest filled orbital, the LUMO's the lowest empty one.
            int filled = static_cast<int>(compound["electrons"].number) / 2;
            // A level lists its orbitals because degenerate ones share it. In benzene, with 3
            // filled, the HOMO's level holds orbitals 2 and 3 and the LUMO's 4 and 5, so
            // membership is tested and not equality with one number.
            auto holds = [](const Value& level, int orbital) {
                for (const Value& number : level["orbitals"].items)
                    if (number.number == orbital) return true;
                return false;
            };
            // With no filled orbital there is no HOMO, and the JSON must say null.
            EXPECT_EQ(compound["homo"].isNull(), filled < 1) << where;
            if (filled >= 1) {
                EXPECT_TRUE(holds(compound["homo"], filled)) << where;
            }
            // Likewise no LUMO when all n orbitals are filled: n = 2 with 2 filled gives 3 > 2.
            EXPECT_EQ(compound["lumo"].isNull(), filled + 1 > n) << where;
            if (filled + 1 <= n) {
                EXPECT_TRUE(holds(compound["lumo"], filled + 1)) << where;
            }
        }
    }
}

// Rebuilds the roots from the words: "NO. k = value" opens a root, and the "FUNCTION" tables after
// it fill that root's vector. Numbers are compared as doubles here, because the two sides write
// the same decimal differently.
void checkPiroot(const ReadCase& c, const Value& json) {
    std::vector<std::string> w = words(c.transcript);
    std::vector<double> values;
    std::vector<std::vector<double>> vectors;
    // The bound keeps w[i + 3], the value after "NO. k =", inside the list.
    for (size_t i = 0; i + 3 < w.size(); ++i) {
        if (w[i] == "NO." && w[i + 2] == "=") {
            values.push_back(std::strtod(w[i + 3].c_str(), nullptr));
            // Opened together with the value, so `values` and `vectors` keep the same length and
            // one index serves both, even for a root with no table.
            vectors.emplace_back();
        } else if (w[i] == "FUNCTION") {
            // "(", the root number and ")" as one or more words, then rows of component, root, value.
            while (w[i].back() != ')') ++i;
            // Starts behind the closing bracket and moves by whole rows of three, keeping the
            // third word. "Pause" ends the table.
            for (++i; i + 2 < w.size() && w[i] != "Pause"; i += 3) vectors.back().push_back(std::strtod(w[i + 2].c_str(), nullptr));
            // Steps back so that the loop's own ++i lands on the word that ended the table and
            // does not skip it.
            --i;
        }
    }
    const Value& roots = json["roots"];
    ASSERT_EQ(roots.size(), values.size());
    for (size_t r = 0; r < values.size(); ++r) {
        EXPECT_EQ(roots[r]["number"].number, r + 1.0);
        // The same decimal value read from "0.16180340E+01" and "1.6180340e+00" is the same double.
        EXPECT_EQ(roots[r]["value"].number, values[r]) << "root " << r + 1;
        // The lengths are settled first, since the loop reads both lists by the same index.
        ASSERT_EQ(roots[r]["coefficients"].size(), vectors[r].size());
        for (size_t k = 0; k < vectors[r].size(); ++k)
            EXPECT_EQ(roots[r]["coefficients"][k].number, vectors[r][k]) << "root " << r + 1 << " component " << k + 1;
    }
}

std::vector<ReadCase> transcriptCases() {
    std::vector<ReadCase> cases;
    for (const char* program : {"pinet", "piroot"}) {
        fs::path directory = fs::path(TRANSCRIPT_CASES) / program;
        for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
            std::string file = entry.path().filename().string();
            if (!file.ends_with(".out")) continue;
            // Cut at the first dot, not the last, so outputs named a.out and a.b.out would share
            // the input a.in and the status a.status.
            std::string stem = file.substr(0, file.find('.'));
            fs::path status = directory / (stem + ".status");
            // A case without a status file counts as a run that ended with 0. Any recorded status
            // not beginning with "0" marks a run that stopped.
            bool complete = !fs::exists(status) || fileText(status).starts_with("0");
            cases.push_back({std::string(program) + "/" + file, program, fileText(entry.path()),
                             fileText(directory / (stem + ".in")), complete});
        }
    }
    return cases;
}

std::vector<ReadCase> exampleCases() {
    std::vector<ReadCase> cases;
    for (const fs::directory_entry& entry : fs::directory_iterator(EXAMPLES_DIRECTORY)) {
        std::string file = entry.path().filename().string();
        if (!file.ends_with(".txt")) continue;
        // The part before the first hyphen names the program: "pinet-ethylene.txt" is run through
        // pinet.
        std::string program = file.substr(0, file.find('-'));
        std::string binary = program == "pinet" ? PINET_BINARY : PIROOT_BINARY;
        std::string dialogue = fileText(entry.path());
        // The programs are run here, while the list is built. Each dialogue gives two cases, with
        // the same input and the same expected numbers.
        cases.push_back({"examples/" + file + " through pipes", program,
                         ptyrun::runThroughPipes({binary}, dialogue).out, dialogue, true});
        cases.push_back({"examples/" + file + " on a terminal", program,
                         ptyrun::runOnTerminal({binary}, dialogue).out, dialogue, true});
    }
    return cases;
}

// The part common to both programs. Its assertions end this one case, so the remaining transcripts
// are still checked, and the trace puts the case's name on failures inside the helpers.
void checkRead(const ReadCase& c) {
    SCOPED_TRACE(c.name);
    ptyrun::RunResult result = pimolRead(c.transcript);
    // Holds for stopped runs too: the command still exits with 0 and gives what was complete.
    ASSERT_EQ(result.status, 0) << result.err;
    // Standard error is silent exactly when the run was complete.
    EXPECT_EQ(result.err.empty(), c.complete) << result.err;
    Value json = jsontest::parse(result.out);
    EXPECT_EQ(json["program"].text, c.program);
    EXPECT_EQ(json["complete"].boolean, c.complete);
    EXPECT_EQ(json["stopped"].isNull(), c.complete);
    if (c.program == "pinet") checkPinet(c, json);
    else checkPiroot(c, json);
}

TEST(PimolRead, AgreesWithTheTranscriptCasesPrintedValues) {
    std::vector<ReadCase> cases = transcriptCases();
    // Without a lower bound the test would pass with nothing checked if the directory were empty.
    ASSERT_GT(cases.size(), 40u);
    for (const ReadCase& c : cases) checkRead(c);
}

TEST(PimolRead, AgreesWithTheExamplesRunInBothConsoleModes) {
    std::vector<ReadCase> cases = exampleCases();
    // Two console modes to a dialogue, so 16 cases need at least 8 example files.
    ASSERT_GE(cases.size(), 16u);
    for (const ReadCase& c : cases) checkRead(c);
}

// What the command says about transcripts it cannot read, and about a run
// that stopped on an error.
TEST(PimolRead, RefusesWithExitOneAndNamesTheRecord) {
    const std::string benzene = fileText(fs::path(TRANSCRIPT_CASES) / "pinet/benzene.out");
    struct Refused {
        std::vector<std::string> arguments;
        std::string input;
        int status;
        std::string message;
    };
    // Three outcomes are covered: 1 for a transcript that does not parse or cannot be opened, 2
    // for wrong arguments, 0 with a warning for a run that stopped on an error. The first input
    // ends just before the bond order matrix, so its last compound is never finished.
    const Refused cases[] = {
        {{"read", "-"}, benzene.substr(0, benzene.find("Bond order")), 1,
         "pimol: - is not a complete pinet or piroot transcript: the transcript is cut short after line 46"},
        {{"read", "-"}, "hello\n", 1, "pimol: - is not a complete pinet or piroot transcript: line 1: \"hello\" does not fit"},
        {{"read", "/nonexistent/run.out"}, "", 1, "pimol: transcript /nonexistent/run.out: cannot be read: No such file or directory"},
        {{"read"}, "", 2, "pimol: read: no transcript given"},
        {{"read", "-", "--html"}, "", 2, "pimol: read: --html needs a value"},
        {{"read", "-", "--colour"}, "", 2, "pimol: read: unexpected argument '--colour'"},
        {{"read", "-"}, fileText(fs::path(TRANSCRIPT_CASES) / "pinet/end-of-input.out"), 0,
         "pimol: the run stopped on an error (molecule 1, compound 2) after line 43 \"For parent compound only, hit "
         "enter\"; what was complete is given"},
    };
    for (const Refused& c : cases) {
        std::vector<std::string> command = {PIMOL_BINARY};
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        ptyrun::RunResult result = ptyrun::runThroughPipes(command, c.input);
        EXPECT_EQ(result.status, c.status) << c.message;
        // A prefix is enough, so text that follows the message does not matter.
        EXPECT_TRUE(result.err.starts_with(c.message)) << result.err;
        // A refusal must leave standard output empty, so that a program reading it never gets half
        // a result. The stopped run, with status 0, is exempt because it does write its JSON.
        if (c.status != 0) {
            EXPECT_EQ(result.out, "") << c.message;
        }
    }
}

// A terminal that translates each line feed to carriage return and line feed
// doubles the carriage return before it, as a session recorder saves it.
TEST(PimolRead, ReadsATerminalRecordingWithDoubledCarriageReturns) {
    std::string transcript = fileText(fs::path(TRANSCRIPT_CASES) / "pinet/pyridine.out");
    std::string recorded;
    for (char c : transcript) recorded += c == '\n' ? std::string("\r\n") : std::string(1, c);
    ptyrun::RunResult direct = pimolRead(transcript), fromRecording = pimolRead(recorded);
    // Both runs must succeed first; two failures with empty output would compare equal below.
    ASSERT_EQ(direct.status, 0) << direct.err;
    ASSERT_EQ(fromRecording.status, 0) << fromRecording.err;
    EXPECT_EQ(fromRecording.out, direct.out);
}

// A typed session as a terminal recorder saves it (tests/pimol/recordings,
// made by record-session there): the echo of every answer stands after its
// prompt, the error report on the same terminal. It reads as the same run
// piped; only the line a stop was at differs.
TEST(PimolRead, ReadsTerminalRecordingsWithTheTypedAnswersEchoed) {
    const std::pair<const char*, const char*> cases[] = {
        {"pinet-pyridine.typescript", "pinet/pyridine.out"},
        {"pinet-pyrene.typescript", "pinet/pyrene.out"},
        {"pinet-modification-value-invalid.typescript", "pinet/modification-value-invalid.out"},
        {"piroot-butadiene.typescript", "piroot/butadiene.out"},
    };
    // Matches the line number wherever it stands in the JSON. Both outputs get the same "L" in its
    // place, and everything else must still agree exactly.
    const std::regex stopLine("\"line\": [0-9]+");
    for (auto [recording, piped] : cases) {
        ptyrun::RunResult fromRecording = pimolRead(fileText(fs::path(RECORDINGS) / recording));
        ptyrun::RunResult fromPipe = pimolRead(fileText(fs::path(TRANSCRIPT_CASES) / piped));
        // The piped run's status is not asserted here, since those files are among the transcript
        // cases, where checkRead asserts it.
        ASSERT_EQ(fromRecording.status, 0) << recording << ": " << fromRecording.err;
        std::string recorded = std::regex_replace(fromRecording.out, stopLine, "\"line\": L");
        std::string expected = std::regex_replace(fromPipe.out, stopLine, "\"line\": L");
        // The recording holds the error report that the piped case kept apart.
        if (std::string(recording).find("invalid") != std::string::npos)
            expected = std::regex_replace(expected, std::regex("\"message\": \"\""),
                                          "\"message\": \"run-time error F6102: READ(CON) - invalid real\"");
        EXPECT_EQ(recorded, expected) << recording;
    }
}

// The README's example is what the command writes for ethylene.
TEST(PimolRead, TheReadmeExampleIsWhatItWrites) {
    // parent_path drops the last component, so the README is looked for beside the examples
    // directory. This needs the path without a trailing slash, which would otherwise be all that
    // is dropped.
    const std::string readme = fileText(fs::path(EXAMPLES_DIRECTORY).parent_path() / "README.md");
    // The blank line is part of the search text, so the position after it is the first line of the
    // indented block.
    const std::string command = "`build/pinet/pinet < examples/pinet-ethylene.txt | build/pimol/pimol read -`:\n\n";
    size_t at = readme.find(command);
    ASSERT_NE(at, std::string::npos) << "the README's JSON example";
    // The indented block after it, without its indent.
    std::string shown;
    std::istringstream lines(readme.substr(at + command.size()));
    // Ends at the first line not indented by four spaces, a blank one included. getline strips the
    // line feed, so it is put back for the exact comparison.
    for (std::string line; std::getline(lines, line) && line.starts_with("    ");) shown += line.substr(4) + "\n";
    std::string transcript = pimoltest::runPinet(fileText(fs::path(EXAMPLES_DIRECTORY) / "pinet-ethylene.txt")).out;
    EXPECT_EQ(pimolRead(transcript).out, shown);
}

// The pictures the README shows are those its command line makes today.
TEST(PimolRead, TheReadmePicturesAreWhatItsCommandMakes) {
    const fs::path kept = fs::path(EXAMPLES_DIRECTORY) / "pictures";
    pimoltest::ScratchDirectory scratch("pimol-pictures");
    const fs::path& made = scratch.path;
    ptyrun::RunResult run = pimoltest::runPimol({"run", "--parent", "c1ccncc1", "--svg", made.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // Sets, because a directory is listed in no fixed order.
    std::set<std::string> keptNames, madeNames;
    for (const auto& entry : fs::directory_iterator(kept)) keptNames.insert(entry.path().filename().string());
    for (const auto& entry : fs::directory_iterator(made)) madeNames.insert(entry.path().filename().string());
    EXPECT_EQ(keptNames, madeNames);
    // The files are compared whole. As the check is on a bool, a difference reports the file's
    // name without printing both pictures.
    for (const std::string& name : madeNames)
        EXPECT_TRUE(fileText(kept / name) == fileText(made / name)) << name << " differs: remake examples/pictures";
    fs::remove_all(made);
}

// The current maps the README shows are those calc --aromaticity draws today.
TEST(PimolRead, TheReadmeCurrentMapsAreWhatCalcDraws) {
    const fs::path kept = fs::path(EXAMPLES_DIRECTORY) / "aromaticity";
    pimoltest::ScratchDirectory scratch("pimol-currents");
    const fs::path& made = scratch.path;
    // Naphthalene, coronene and pentalene.
    ptyrun::RunResult run = pimoltest::runPimol({"calc", "--aromaticity", "--svg", made.string(), "c1ccc2ccccc2c1",
                                                 "c1cc2ccc3ccc4ccc5ccc6ccc1c1c2c3c4c5c61", "C1=CC2=CC=CC2=C1"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::set<std::string> keptNames;
    for (const auto& entry : fs::directory_iterator(kept)) keptNames.insert(entry.path().filename().string());
    // Guards the loop below, which would check nothing if the kept directory were empty.
    EXPECT_EQ(keptNames.size(), 3u);
    // Goes by the kept names, so a further file made by calc would pass unnoticed here, unlike in
    // the test above.
    for (const std::string& name : keptNames)
        EXPECT_TRUE(fileText(kept / name) == fileText(made / name)) << name << " differs: remake examples/aromaticity";
    fs::remove_all(made);
}

}  // namespace
