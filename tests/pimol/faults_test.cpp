/*
 * pimol under faults, on the real program: output that cannot be written,
 * inputs that are not files or never end, hostile molecules, files and
 * tables, and limits of the machine. Each case runs pimol from the shell,
 * which sets up the fault (a closed or full standard output, a resource
 * limit, a planted link), and names what the user must see: the exit status
 * and the message on standard error.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/pimol/fused_patches.h"
#include "tests/pimol/test_files.h"
#include "tests/support/pty_run.h"

namespace {

using pimoltest::ScratchDirectory;

// One shell scenario with the outcome it must have. The message is matched as a substring of
// standard error, so scripts that check something else, such as a line count or a folder listing,
// send it there with >&2.
struct Fault {
    const char* name;
    std::string script;   // run by /bin/sh in a scratch folder, with $PIMOL, $PINET and $TABLE set
    int status;           // the exit status expected
    std::string message;  // a part of standard error expected
};

// Starts in the scratch folder, so the relative names in a script land there. The three paths are
// string literals pasted in at compile time and become plain shell variables: subshells and
// pipelines of the script see them, but they are not exported to the programs it starts. The paths
// must hold no single quote, and no blank either, since the scripts expand $PIMOL unquoted.
ptyrun::RunResult runScript(const std::string& script, const ScratchDirectory& folder) {
    std::string setup = "cd '" + folder.path.string() + "' && PIMOL='" PIMOL_BINARY "' PINET='" PINET_BINARY
                        "' TABLE='" PARAMETER_TABLE "' && ";
    return ptyrun::runThroughPipes({"/bin/sh", "-c", setup + script}, "");
}

// Runs the cases of the half-open range [begin, end), each in a folder of its own, so that a file
// left by one case (t.tsv, out, status) cannot change what the next one sees. The checks are
// EXPECTs, so a failing case does not hide those after it.
void expectFaults(const Fault* begin, const Fault* end) {
    for (const Fault* fault = begin; fault != end; ++fault) {
        ScratchDirectory folder;
        ptyrun::RunResult result = runScript(fault->script, folder);
        EXPECT_EQ(result.status, fault->status) << fault->name << ": " << ptyrun::describeEnd(result) << "\n" << result.err;
        // An empty message is found at position 0 of any text, so such a case checks no more than
        // the status and the time limit.
        EXPECT_NE(result.err.find(fault->message), std::string::npos)
            << fault->name << ": expected on standard error: " << fault->message << "\nbut it was: " << result.err;
        EXPECT_FALSE(result.timedOut) << fault->name;
    }
}

// A table of the shipped rows and one more line.
std::string tableWith(const std::string& row) { return "{ cat \"$TABLE\"; printf '" + row + "\\n'; } > t.tsv && "; }

TEST(PimolFaults, TablesThatCannotBeTakenAreRefused) {
    const Fault faults[] = {
        {"a device that never ends", "$PIMOL dialogue --parameters /dev/zero C=C", 1,
         "parameter table /dev/zero: is a device, not a file"},
        {"a folder", "mkdir t && $PIMOL dialogue --parameters t C=C", 1, "parameter table t: is a directory"},
        {"a line with no end", "head -c 5000 /dev/zero | tr '\\0' '#' > t.tsv && $PIMOL dialogue --parameters t.tsv C=C",
         1, "parameter table t.tsv: line 1 is longer than 1024 bytes"},
        {"an endless pipe", "yes '# a comment' | $PIMOL screen --parameters /dev/stdin -", 2,
         "parameter table /dev/stdin: longer than 1048576 bytes"},
        {"a pair given twice", tableWith("pair\\tO\\tN\\t0.9") + "$PIMOL dialogue --parameters t.tsv C=C", 1,
         "line 28: a second row for the pair O-N"},
        {"a C-C pair", tableWith("pair\\tC\\tC\\t1.1") + "$PIMOL dialogue --parameters t.tsv C=C", 1,
         "line 28: a pair row joins two heteroatoms, not carbon"},
        {"a C-N pair", tableWith("pair\\tN\\tC\\t0.9") + "$PIMOL screen --parameters t.tsv -", 2,
         "line 28: a pair row joins two heteroatoms, not carbon"},
    };
    expectFaults(std::begin(faults), std::end(faults));
}

// A table whose path holds a comma is named whole, alone or in a list; thiophene's S2 comes from
// Van-Catledge's set after it.
TEST(PimolFaults, ATableWhosePathHoldsACommaCanBeNamed) {
    const std::string table = "cp \"$TABLE\" 'my,table.tsv' && ";
    const std::string source = " --json - | grep -o '\"parameters\": *\"[^\"]*\"' >&2";
    const Fault faults[] = {
        {"alone", table + "$PIMOL calc --parameters my,table.tsv C=C" + source, 0, "my,table.tsv\""},
        {"first in a list", table + "$PIMOL calc --parameters my,table.tsv,van-catledge c1ccsc1" + source, 0,
         "my,table.tsv,van-catledge\""},
        {"one that is not there", "$PIMOL calc --parameters my,table.tsv C=C", 1,
         "pimol: parameter table my: cannot be read: No such file or directory"},
        // A shipped set's name mistyped is told the names.
        {"a set's name in capitals", "$PIMOL calc --parameters Streitwieser C=C", 1,
         "pimol: parameter table Streitwieser: cannot be read: No such file or directory; nor is it a shipped set "
         "(streitwieser, van-catledge)\n"},
    };
    expectFaults(std::begin(faults), std::end(faults));
}

// Thiophene's S2, which the table lacks, on its line 28: its h stands in column 15, its k in 19.
std::string sulfurRow(const std::string& h, const std::string& k) {
    return tableWith("atom\\tS2\\tS\\t0\\t2\\t" + h + "\\t" + k + "\\tthiophene");
}

// Each went through to NaN energies, null totals or a total of -2e30, with status 0.
TEST(PimolFaults, TableValuesThatAreNotFiniteOrPlausibleAreRefused) {
    const std::string range = "' is outside the plausible range, ";
    const Fault faults[] = {
        {"h nan, calc", sulfurRow("nan", "0.7") + "$PIMOL calc --parameters t.tsv c1ccsc1", 1,
         "parameter table t.tsv line 28 column 15: h 'nan' is not a finite number"},
        {"h -nan, calc's JSON", sulfurRow("-nan", "0.7") + "$PIMOL calc --json - --parameters t.tsv c1ccsc1", 1,
         "line 28 column 15: h '-nan' is not a finite number"},
        {"h inf, screen", sulfurRow("inf", "0.7") + "echo c1ccsc1 | $PIMOL screen --parameters t.tsv -", 2,
         "line 28 column 15: h 'inf' is not a finite number"},
        {"h 1e308, run", sulfurRow("1e308", "0.7") + "$PIMOL run --parameters t.tsv c1ccsc1", 1,
         "line 28 column 15: h '1e308" + range + "-10 to 10"},
        {"h 1e30, calc", sulfurRow("1e30", "0.7") + "$PIMOL calc --parameters t.tsv c1ccsc1", 1,
         "line 28 column 15: h '1e30" + range + "-10 to 10"},
        {"k 0", sulfurRow("1.5", "0") + "$PIMOL calc --parameters t.tsv c1ccsc1", 1,
         "line 28 column 19: k '0" + range + "above 0 and at most 10"},
        {"k 10.5", sulfurRow("1.5", "10.5") + "$PIMOL calc --parameters t.tsv c1ccsc1", 1,
         "line 28 column 19: k '10.5" + range + "above 0 and at most 10"},
        {"a pair's k nan", tableWith("pair\\tN\\tCl\\tnan") + "$PIMOL calc --parameters t.tsv c1ccncc1", 1,
         "parameter table t.tsv line 28 column 11: k 'nan' is not a finite number"},
    };
    expectFaults(std::begin(faults), std::end(faults));
}

// Runs the command after it with standard output non-blocking: a pipe that is
// full then fails a write with EAGAIN instead of waiting.
const std::string NON_BLOCKING =
    "python3 -c 'import fcntl, os, sys; fcntl.fcntl(1, fcntl.F_SETFL, os.O_NONBLOCK); os.execvp(sys.argv[1], "
    "sys.argv[1:])' ";

// Runs the command with its standard output on a pipe whose reader has gone; exits with its status.
std::string toClosedPipe(const std::string& command) {
    // The sleep lets `true` exit first, so the pipe has no reader left when the command writes.
    // The pipeline's own status is that of `true`, so the command's status travels through the
    // file `status`. A command killed by SIGPIPE would leave 141 there; the cases expect 1, so
    // pimol has to survive the failed write and report it.
    return "{ sleep 0.3; " + command + "; echo $? > status; } | true; exit $(cat status)";
}

TEST(PimolFaults, LostOutputIsReportedWithStatusOne) {
    const std::string full = "cannot write standard output: No space left on device";
    const std::string closed = "cannot write standard output: Bad file descriptor";
    const std::string gone = "cannot write standard output: Broken pipe";
    const Fault faults[] = {
        {"dialogue on a full disk", "$PIMOL dialogue C=C > /dev/full", 1, full},
        {"run with standard output closed", "$PIMOL run C=C >&-", 1, closed},
        {"draw to a closed pipe", toClosedPipe("$PIMOL draw C=C"), 1, gone},
        {"read's JSON on a full disk", "$PIMOL run C=C > t.txt 2>/dev/null && $PIMOL read t.txt > /dev/full", 1,
         "cannot write standard output"},
        {"the help to a closed pipe", toClosedPipe("$PIMOL --help"), 1, gone},
        {"screen with standard output closed", "echo C=C | $PIMOL screen - >&-", 2, "cannot write the records: Bad file descriptor"},
    };
    expectFaults(std::begin(faults), std::end(faults));
}

// 2000 benzenes, one a line.
const std::string MANY_MOLECULES = "i=0; while [ $i -lt 2000 ]; do echo c1ccccc1; i=$((i+1)); done > many.smi && ";

TEST(PimolFaults, AFullNonBlockingOutputIsWaitedFor) {
    // The reader sleeps for a second so that the pipe can fill while pimol is still writing. The
    // status of each pipeline is that of the reading group, not of pimol, so the proof lies in the
    // count: 2000 records or 60 energies arrive only if no write was dropped. The run case starts
    // in a fresh folder without many.smi, so its head fails and the 60 benzenes come from `yes`.
    const Fault faults[] = {
        {"screen", MANY_MOLECULES + NON_BLOCKING + "$PIMOL screen many.smi | { sleep 1; wc -l >&2; }", 0, "2000\n"},
        {"run", NON_BLOCKING + "$PIMOL run $(head -60 many.smi 2>/dev/null || yes c1ccccc1 | head -60) 2>/dev/null | "
                "{ sleep 1; grep -c 'TOTAL PI-ELECTRON ENERGY' >&2; }",
         0, "60\n"},
    };
    expectFaults(std::begin(faults), std::end(faults));
}

// Runs the screen of the 2000 benzenes into a pipe whose reader sleeps 2 s without reading, and
// sends it `signal` after 0.5 s; its status shows on standard error. Blocked on the full pipe,
// it would stay until the reader went away, and end with 141 for the broken pipe.
std::string signalledWhileFull(const std::string& signal) {
    return MANY_MOLECULES + "{ $PIMOL screen --jobs 2 many.smi 2>/dev/null & p=$!; sleep 0.5; kill -" + signal +
           " $p; wait $p; echo $? > status; } | sleep 2; cat status >&2";
}

TEST(PimolFaults, ASignalStopsAScreenWhoseOutputIsFull) {
    const Fault faults[] = {
        {"SIGINT", signalledWhileFull("INT"), 0, "130\n"},
        {"SIGTERM", signalledWhileFull("TERM"), 0, "143\n"},
    };
    expectFaults(std::begin(faults), std::end(faults));
}

TEST(PimolFaults, ThreadsThatCannotStartAreReportedOrDoneWithout) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "no address-space limit under the address sanitizer: its own mappings exceed any small limit";
#endif
    const std::string screen = MANY_MOLECULES + "head -300 many.smi > m.smi && ";
    // ulimit counts in units of 1024 bytes. Each thread reserves address space for its stack, so
    // 1000 of them at the usual 8 MB would need about 8 GB, ten times the limit. The first case
    // looks for the warning, the second drops it and counts the records. In the third, one stack
    // of 1,000,000 units exceeds the whole 600,000 of address space, so not even one worker
    // starts. The status is saved in s before wc overwrites $?.
    const Fault faults[] = {
        {"1000 jobs in 800 MB of address space",
         screen + "ulimit -v 800000 && $PIMOL screen --jobs 1000 m.smi > out; s=$?; wc -l < out >&2; exit $s", 0,
         " of 1000 jobs could be started (Resource temporarily unavailable); the screen goes on with "},
        {"the same, all 300 records written",
         screen + "ulimit -v 800000 && $PIMOL screen --jobs 1000 m.smi 2>/dev/null > out; s=$?; wc -l < out >&2; exit $s",
         0, "300\n"},
        {"no room for one thread's stack",
         screen + "ulimit -s 1000000 && ulimit -v 600000 && $PIMOL screen --jobs 4 m.smi", 2,
         "pimol: cannot start a worker thread: Resource temporarily unavailable"},
    };
    expectFaults(std::begin(faults), std::end(faults));
}

TEST(PimolFaults, AFileSizeLimitIsReportedAndLeavesWholeRecords) {
    // Passing the limit raises SIGXFSZ, which kills a process by default, so the expected status
    // and message need pimol to outlive it. The first grep counts lines that do not end in a
    // brace, so 0 means no record was cut. The second sees the file's last byte: a line feed alone
    // is one empty line and gives 1, a brace would give 0. The expected text spans three lines,
    // which must follow each other directly.
    const Fault faults[] = {
        {"screen into a file of at most 100 kB",
         MANY_MOLECULES + "ulimit -f 100 && $PIMOL screen many.smi > out; s=$?; echo cut: $(grep -vc '}$' out) >&2; "
                          "echo ends in a line feed: $(tail -c 1 out | grep -c '^$') >&2; exit $s",
         2, "cannot write the records: File too large\ncut: 0\nends in a line feed: 1\n"},
        {"dialogue into a file of at most 1 kB",
         "ulimit -f 1 && $PIMOL dialogue --parent $(yes c1ccncc1 | head -40) > out", 1,
         "cannot write standard output: File too large"},
    };
    expectFaults(std::begin(faults), std::end(faults));
}

// Under a file-size limit of 8 kB, naphthalene's JSON, page and diagram do not fit (its structure
// and levels, some 7 kB each, do): each file is there whole, or as it was before, and no
// temporary name is left beside it. Standard error ends with what is left.
TEST(PimolFaults, AnOutputFileIsWrittenWholeOrNotAtAll) {
    const std::string limited = "echo old > j.json && echo old > p.html && ulimit -f 16 && $PIMOL calc ";
    const std::string left = " > /dev/null; s=$?; cat j.json p.html >&2; ls -A | grep -c '^[.]' >&2; exit $s";
    const Fault faults[] = {
        {"--json", limited + "--json j.json c1ccc2ccccc2c1" + left, 1, "cannot write j.json: File too large\nold\nold\n0\n"},
        {"--html", limited + "--html p.html c1ccc2ccccc2c1" + left, 1, "cannot write p.html: File too large\nold\nold\n0\n"},
        {"--svg", limited + "--svg pics c1ccc2ccccc2c1 > /dev/null; s=$?; echo $(grep -c '</svg>' pics/*.svg | "
         "grep -c ':1$') whole, $(grep -L '</svg>' pics/*.svg | wc -l) cut, $(ls -A pics | grep -c '^[.]') "
         "temporary >&2; exit $s",
         1, "diagram.svg: File too large\n2 whole, 0 cut, 0 temporary\n"},
    };
    expectFaults(std::begin(faults), std::end(faults));
}

// A folder of pictures with a link planted where ethene's level diagram goes;
// afterwards standard error shows what the file outside holds.
std::string plantedLink(const std::string& target, const std::string& command) {
    // The link lies inside pics, so its target needs the leading ../ to reach the scratch folder.
    // Its name must be exactly the one pimol gives the picture, or the link would never be met.
    // Standard error then holds, in this order, pimol's own messages, the content of `outside` and
    // the folder's listing.
    return "echo kept > outside && mkdir pics && ln -s ../" + target +
           " pics/molecule-1-C_C-compound-1-levels.svg && " + command +
           " > /dev/null 2> e; s=$?; grep '^pimol: ' e >&2; cat outside >&2; ls >&2; exit $s";
}

TEST(PimolFaults, PicturesAreNotWrittenThroughLinks) {
    const std::string refused = "pics/molecule-1-C_C-compound-1-levels.svg: it is a symbolic link, which pimol does "
                                "not write through\n";
    // The listing is what proves the dangling case: a file `made` created through the link would
    // sort between e and outside, so the expected e, outside, pics would no longer be found. In
    // the first case the word `kept` shows that the target was not overwritten.
    const Fault faults[] = {
        {"a link to a file outside", plantedLink("outside", "$PIMOL run --svg pics C=C"), 1, refused + "kept\ne\n"},
        {"a dangling link", plantedLink("made", "$PIMOL run --svg pics C=C"), 1, refused + "kept\ne\noutside\npics\n"},
    };
    expectFaults(std::begin(faults), std::end(faults));
}

TEST(PimolFaults, APinetThatHangsIsKilledAfterItsTimeLimit) {
    // With exec the sleep takes the place of the shell, so the process that gets killed is the
    // sleeping one itself and no child is left behind holding its output open.
    const std::string hanging = "printf '#!/bin/sh\\nexec sleep 1000\\n' > hang && chmod +x hang && ";
    const std::string killed = "killed after its time limit of 1 s, --pinet-time-limit";
    // The status 0 of the run case is that of grep, which found a message, and not pimol's. Screen
    // puts the failure into the molecule's record on standard output, so the script copies that
    // file to standard error. A limit of 0 is refused as a usage error, with status 2.
    const Fault faults[] = {
        {"run", hanging + "$PIMOL run --pinet ./hang --pinet-time-limit 1 C=C 2>&1 | grep '^pimol: ' >&2", 0,
         "pimol: ./hang failed (" + killed + "): its transcript is not a complete result"},
        {"screen", hanging + "echo C=C | $PIMOL screen --pinet ./hang --pinet-time-limit 1 - > out; s=$?; cat out >&2; exit $s",
         1, "\"refused\":\"pinet gave no result (" + killed + ")\""},
        {"a limit of no time", "$PIMOL run --pinet-time-limit 0 C=C", 2,
         "pimol: run: --pinet-time-limit: Value 0 not in range 1 to 86400"},
    };
    expectFaults(std::begin(faults), std::end(faults));
}

TEST(PimolFaults, AnEmptyPathIsAUsageError) {
    const std::string empty = ": an empty path names no file\nusage: pimol";
    const Fault faults[] = {
        {"draw --svg", "$PIMOL draw C=C --svg ''", 2, "pimol: draw: --svg" + empty},
        {"run --svg", "$PIMOL run --svg '' C=C", 2, "pimol: run: --svg" + empty},
        {"run --html", "$PIMOL run --html '' C=C", 2, "pimol: run: --html" + empty},
        {"read --json", "$PIMOL read --json '' -", 2, "pimol: read: --json" + empty},
        {"read's transcript", "$PIMOL read ''", 2, "pimol: read: TRANSCRIPT" + empty},
        {"screen --pinet", "$PIMOL screen --pinet '' -", 2, "pimol: screen: --pinet" + empty},
        {"dialogue --parameters", "$PIMOL dialogue --parameters '' C=C", 2, "pimol: dialogue: --parameters" + empty},
        {"calc --json", "$PIMOL calc --json '' C=C", 2, "pimol: calc: --json" + empty},
        // An empty name in a list of sets was a refusal, with status 1 here and 2 in a screen.
        {"dialogue --parameters ','", "$PIMOL dialogue --parameters , C=C", 2,
         "pimol: dialogue: --parameters: an empty name in the list ','\nusage: pimol"},
        {"screen --parameters 'streitwieser,'", "$PIMOL screen --parameters streitwieser, -", 2,
         "pimol: screen: --parameters: an empty name in the list 'streitwieser,'\nusage: pimol"},
    };
    expectFaults(std::begin(faults), std::end(faults));
}

// Runs pimol on benzene with a saturated tail of 40,000 carbons (its SMILES in $TAIL),
// keeping only its messages of standard error (not the numbering).
std::string onLongTail(const std::string& arguments) {
    // printf repeats its format for each number from seq, and %.0s prints none of the number's
    // characters, so 40,000 numbers give 40,000 times C. With the six ring atoms that makes the
    // 40006 atoms of the expected message.
    return "TAIL=\"c1ccccc1$(printf 'C%.0s' $(seq 40000))\" && $PIMOL " + arguments +
           " > /dev/null 2> e; s=$?; grep '^pimol: ' e >&2; exit $s";
}

TEST(PimolFaults, AMoleculeTooLargeToLayOutIsRefusedAtOnce) {
    const std::string tooLarge =
        "pimol: a molecule of 40006 atoms is too large to draw: pimol lays out and draws molecules of at most 500 atoms";
    const Fault faults[] = {
        {"draw", onLongTail("draw \"$TAIL\" --svg t"), 1, tooLarge},
        {"run with its page", onLongTail("run --html t.html \"$TAIL\""), 1, tooLarge},
        {"run with JSON alone, which draws nothing", onLongTail("run --json - \"$TAIL\""), 0, ""},
    };
    expectFaults(std::begin(faults), std::end(faults));
}

// A MOL file of ethene whose second atom is `symbol` and whose bond is of `type`.
std::string etheneMol(const std::string& file, const std::string& symbol, int type) {
    // Atom lines have fixed columns, so the symbol is padded to four characters: A becomes A and
    // three blanks, and the fields after it stay in place. A symbol longer than four would wrap
    // the unsigned count.
    std::string second = symbol + std::string(4 - symbol.size(), ' ');
    return "printf 'ethene\\n\\n\\n  2  1  0  0  0  0  0  0  0  0999 V2000\\n"
           "    0.0000    0.0000    0.0000 C   0  0\\n    1.3000    0.0000    0.0000 " +
           second + "0  0\\n  1  2  " + std::to_string(type) + "  0\\nM  END\\n' > " + file + " && ";
}

TEST(PimolFaults, TextAfterASmilesAndQueryAtomsAreRefused) {
    const std::string oneWord = "; a SMILES is one word of printable ASCII";
    const Fault faults[] = {
        {"a second word", "$PIMOL dialogue 'C=C CC'", 1,
         "C=C CC: not a SMILES: character 4 is a blank, with text after it" + oneWord},
        {"a tab", "$PIMOL run \"$(printf 'C=C\\tCC')\"", 1, "character 4 is a blank, with text after it"},
        {"a blank at the end", "$PIMOL calc 'C=C '", 1, "C=C : not a SMILES: character 4 is a blank, with nothing after it" + oneWord},
        {"a non-breaking space", "$PIMOL dialogue \"$(printf 'C=C\\302\\240CC')\"", 1,
         "character 4 is the byte 0xC2" + oneWord},
        {"a NUL in a SMILES file", "printf 'C=C\\000CC name\\n' | $PIMOL screen - > out; s=$?; cat out >&2; exit $s", 1,
         "\"refused\":\"not a SMILES: character 4 is the byte 0x00" + oneWord},
        {"a wildcard atom", "$PIMOL dialogue 'c1ccccc1*'", 1, "c1ccccc1*: atom 7 (*) is a wildcard or query atom"},
        {"a wildcard in the pi system", "$PIMOL run '*=C'", 1, "*=C: atom 1 (*) is a wildcard or query atom"},
        {"a query bond", "$PIMOL dialogue 'C=C~C'", 1, "the bond of atoms 2 and 3 is a query bond"},
        {"a dative bond", "$PIMOL calc 'C=C->[Fe]'", 1,
         "the bond of atoms 2 and 3 is a dative, zero-order or quadruple bond"},
        {"a MOL file's any-atom", etheneMol("a.mol", "A", 2) + "$PIMOL dialogue a.mol", 1,
         "a.mol (ethene): atom 2 (*) is a wildcard or query atom"},
        {"a MOL file's any-bond", etheneMol("b.mol", "C", 8) + "$PIMOL dialogue b.mol", 1,
         "b.mol: not a MOL block: line 7 is a query bond"},
    };
    expectFaults(std::begin(faults), std::end(faults));
}

TEST(PimolFaults, TranscriptsThatAreNotFilesOrNeverEndAreRefused) {
    const Fault faults[] = {
        {"a device", "$PIMOL read /dev/zero", 1, "pimol: transcript /dev/zero: is a device, not a file"},
        {"a folder", "mkdir t && $PIMOL read --html t.html t", 1, "pimol: transcript t: is a directory"},
        {"an endless pipe without a line end", "cat /dev/zero | $PIMOL read -", 1,
         "pimol: transcript -: line 1 is longer than 65536 bytes"},
        {"a long line after a good one", "{ echo 'Program QAB'; head -c 70000 /dev/zero; } > t.txt && $PIMOL read t.txt",
         1, "pimol: transcript t.txt: line 2 is longer than 65536 bytes"},
    };
    expectFaults(std::begin(faults), std::end(faults));
}

// A V3000 MOL file whose counts line declares 30 million atoms, and which holds one.
const std::string V3000_PROMISE =
    "printf 'promise\\n\\n\\n  0  0  0     0  0            999 V3000\\nM  V30 BEGIN CTAB\\nM  V30 COUNTS 30000000 0 0 "
    "0 0\\nM  V30 BEGIN ATOM\\nM  V30 1 C 0 0 0 0\\nM  V30 END ATOM\\nM  V30 END CTAB\\nM  END\\n' > v.mol && ";

TEST(PimolFaults, FilesThatAreNotMoleculesAreRefused) {
    const Fault faults[] = {
        {"a folder as a MOL file", "mkdir d.mol && $PIMOL run d.mol", 1, "MOL file d.mol: is a directory"},
        {"a device as an SDF", "ln -s /dev/zero z.sdf && $PIMOL dialogue z.sdf", 1, "SDF file z.sdf: is a device, not a file"},
        {"a MOL file past its bound", "head -c 1100000 /dev/zero | tr '\\0' ' ' > big.mol && $PIMOL draw big.mol --svg -", 1,
         "MOL file big.mol: longer than 1048576 bytes"},
        {"an SDF record with a bond to an atom it lacks",
         etheneMol("e.mol", "C", 2) + "sed 's/  1  2  2  0/  1  9  2  0/' e.mol > e.sdf && $PIMOL dialogue e.sdf", 1,
         "e.sdf record 1: not a MOL block: line 7 names atom 9 of a block of 2"},
        {"a V2000 counts line that declares more atoms than the file has lines",
         etheneMol("e.mol", "C", 2) + "sed 's/^  2  1  0/ 12  1  0/' e.mol > m.mol && $PIMOL dialogue m.mol", 1,
         "m.mol: not a MOL block: line 4 declares 12 atoms and 1 bond, but the block has 4 lines after it"},
        {"a V3000 counts line that declares more than its bytes can hold", V3000_PROMISE + "$PIMOL calc v.mol", 1,
         "v.mol: not a MOL block: line 6 declares 30000000 atoms, more than a block of 175 bytes can hold"},
        // RDKit reads the word in any case, and a line ending in - on the next line.
        {"the same, in lower case and continued on the next line",
         V3000_PROMISE + "sed 's/COUNTS 30000000/counts 3-\\nM  V30 0000000/' v.mol > c.mol && $PIMOL calc c.mol", 1,
         "c.mol: not a MOL block: line 6 declares 30000000 atoms, more than a block of 184 bytes can hold"},
        {"the same, its counts after a tab", V3000_PROMISE + "sed 's/COUNTS 30000000/COUNTS\\t30000000/' v.mol > t.mol && "
         "$PIMOL calc t.mol", 1,
         "t.mol: not a MOL block: line 6 declares 30000000 atoms, more than a block of 175 bytes can hold"},
        {"an SDF record with a ring topology on a bond",
         etheneMol("e.mol", "C", 2) + "sed 's/  1  2  2  0/  1  2  2  0  0  1/' e.mol > e.sdf && $PIMOL dialogue e.sdf",
         1, "e.sdf record 1: not a MOL block: line 7 is a query bond"},
    };
    expectFaults(std::begin(faults), std::end(faults));
}

// Work that must stay within a data limit whatever its size:
// - RDKit's parser leaks the molecule it was building when a bond names an
//   atom the record lacks; 2^17 such records under 200 MB would need more,
//   so the screen must refuse them without the parser;
// - a page of 297 compounds (three molecules of naphthalene, 99 parent passes
//   each) is some 33 MB of pictures; under 60 MB it is written only when each
//   compound's pictures are drawn, written and let go in turn;
// - RDKit reserves room for every atom a V3000 counts line declares, 950 MB
//   for 30 million, before it reads one: the record must be refused first.
TEST(PimolFaults, LargeWorkStaysWithinADataLimit) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "no memory limit under the address sanitizer: its own mappings exceed any small limit";
#endif
    const Fault faults[] = {
        {"2^17 SDF records with a bond to a missing atom, under 200 MB",
         etheneMol("e.mol", "C", 2) +
             "{ sed 's/  1  2  2  0/  1  9  2  0/' e.mol; echo '$$$$'; } > r.sdf && for i in 1 2 3 4 5 6 7 8 9 10 11 "
             "12 13 14 15 16 17; do cat r.sdf r.sdf > s.sdf && mv s.sdf r.sdf; done && ulimit -d 200000 && "
             "$PIMOL screen --jobs 1 r.sdf > out; s=$?; grep -c 'line 7 names atom 9 of a block of 2' out >&2; exit $s",
         1, "131072\n"},
        {"a page of 297 compounds, under 60 MB",
         "{ echo ' 3'; for m in 1 2 3; do echo ' 10  5'; echo 0100100010000000000100000010000000101000000100001100010; "
         "echo 99; i=0; while [ $i -lt 99 ]; do echo; echo; i=$((i + 1)); done; done; } > d && $PINET < d > t.out && "
         "ulimit -d 60000 && $PIMOL read t.out --html p.html; s=$?; grep -c '<article' p.html >&2; exit $s",
         0, "297\n"},
        {"45 V3000 records of 180 bytes declaring 30 million atoms each, 15 at once, under 300 MB",
         V3000_PROMISE + "for i in $(seq 45); do cat v.mol; echo '$$$$'; done > v.sdf && ulimit -d 300000 && "
         "$PIMOL screen --jobs 15 v.sdf > out; s=$?; grep -c 'line 6 declares 30000000 atoms, more than a block "
         "of 1[0-9][0-9] bytes can hold' out >&2; exit $s",
         1, "45\n"},
    };
    expectFaults(std::begin(faults), std::end(faults));
}

// A refusal or a warning shows the first 80 characters of what it names, and how long it is:
// a SMILES of 100 kB, or an SDF title as long, was echoed whole.
TEST(PimolFaults, AMessageShowsTheStartOfALongMolecule) {
    const std::string carbons = "$(head -c 100000 /dev/zero | tr '\\0' C)";
    const Fault faults[] = {
        {"a SMILES of 100 kB that cannot be parsed", "$PIMOL calc \"" + carbons + "(\"", 1,
         "pimol: " + std::string(80, 'C') + "... (100001 characters): not a SMILES string that can be parsed: "
         "the branch opened at character 100001 is never closed\n"},
        {"a warning of a cyclobutadiene with a long tail",
         "$PIMOL calc \"C1=CC=C1$(head -c 6000 /dev/zero | tr '\\0' C)\" > /dev/null", 0,
         "pimol: C1=CC=C1" + std::string(72, 'C') + "... (6008 characters): warning: "},
        {"an SDF title of 100 kB", "printf '%s\\n\\n\\n  2  1  0  0  0  0  0  0  0  0999 V2000\\n' \"" + carbons +
         "\" > t.sdf && printf '    0.0000    0.0000    0.0000 C   0  0\\n    1.0000    0.0000    0.0000 C   0  0\\n"
         "  1  2  1  0\\nM  END\\n' >> t.sdf && $PIMOL calc t.sdf",
         1, "pimol: t.sdf record 1 (" + std::string(64, 'C') + "... (100017 characters): no pi system"},
    };
    expectFaults(std::begin(faults), std::end(faults));
}

// Every byte below 0x20 but the line feed, DEL and the C1 controls (raw or in UTF-8) of `text`.
std::string controlBytes(const std::string& text) {
    std::string found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A plain char may be signed, and bytes from 0x80 up would then compare as negative
        // numbers and pass for control bytes below 0x20.
        auto byte = static_cast<unsigned char>(text[i]);
        // UTF-8 writes U+0080 to U+009F as C2 followed by 80 to 9F. For C2 9B this test collects
        // the C2 and the range below collects the 9B, while C2 A0, the non-breaking space, adds
        // nothing.
        bool c1 = byte == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9f;
        if ((byte < 0x20 && byte != '\n') || byte == 0x7f || (byte >= 0x80 && byte <= 0x9f) || c1) found += text[i];
    }
    return found;
}

TEST(PimolFaults, MessagesShowTheControlBytesOfWhatTheyQuote) {
    // Each script makes its raw byte with an octal escape of printf, and the expected text holds
    // the same byte spelled out in ASCII: \033 goes in and the four characters \x1B come out. In
    // the last case the bare -- keeps printf from reading its format as an option.
    const Fault faults[] = {
        {"an escape sequence in a SMILES", "$PIMOL run \"$(printf 'C1=C\\033[2JX')\"", 1, "C1=C\\x1B[2JX: "},
        {"a carriage return in a MOL file's title",
         "printf 'ok\\rfake\\n\\n\\n  1  0  0  0  0  0  0  0  0  0999 V2000\\n"
         "    0.0000    0.0000    0.0000 C   0  0\\nM  END\\n' > m.mol && $PIMOL dialogue m.mol",
         1, "m.mol (ok\\x0Dfake): no pi system"},
        {"a C1 control in UTF-8, in a file name", "$PIMOL read \"$(printf 'x\\302\\233y')\"", 1,
         "transcript x\\xC2\\x9By: cannot be read"},
        {"a byte that is not UTF-8, in a file name", "$PIMOL read \"$(printf 'x\\377.txt')\"", 1, "x\\xFF.txt"},
        {"a bell in an unknown option", "$PIMOL dialogue \"$(printf -- '--x\\007')\" C=C", 2, "--x\\x07"},
    };
    expectFaults(std::begin(faults), std::end(faults));
    // The first pass shows that the spelled-out form is present, but not that the raw byte is
    // absent. The scripts therefore run again, in new folders, and the whole of standard error is
    // searched for control bytes.
    for (const Fault& fault : faults) {
        ScratchDirectory folder;
        EXPECT_EQ(controlBytes(runScript(fault.script, folder).err), "") << fault.name;
    }
}

// A patch of 144 carbons on which RDKit's bounded Kekule search gives up, and a SMILES file of
// 300 pyridines, the patch and 300 more (the patch as an SDF of the same molecules).
struct PatchFiles {
    ScratchDirectory folder;
    std::string patch = (folder.path / "patch.mol").string();
    std::string library = (folder.path / "library.sdf").string();
    PatchFiles() {
        std::string pyridines;
        std::string pyridine = pimoltest::fileText(MOLECULE_FILES "/pyridine.mol") + "$$$$\n";
        for (int i = 0; i < 300; ++i) pyridines += pyridine;
        std::string block = pimoltest::kekulePatch(12, 12, 1);
        pimoltest::writeText(patch, block);
        pimoltest::writeText(library, pyridines + block + "$$$$\n" + pyridines);
    }
};

// The patch is computed from the Kekule form it was typed in, E_ref -144 for its 72 double
// bonds; aborted, or refused with status 2, it lost its own result and a screen's whole window.
TEST(PimolFaults, AMoleculeRDKitCannotKekulizeLosesNothing) {
    PatchFiles files;
    const Fault faults[] = {
        {"calc --indices", "$PIMOL calc --indices " + files.patch + " 2> /dev/null | grep -o '(E_ref [-.0-9]*' >&2", 0,
         "(E_ref -144.0000\n"},
        {"dialogue", "$PIMOL dialogue " + files.patch, 1, "(lattice patch): the pi system has 144 atoms; pinet takes at most 20"},
        {"screen --indices", "$PIMOL screen --indices " + files.library + " > out; s=$?; echo $(wc -l < out) records, "
         "$(grep -c refused out) refused, $(grep -c '\"delocalization_energy\":[0-9]' out) with a delocalisation "
         "energy, $(awk -F'[:,]' '$4 != NR { n++ } END { print n + 0 }' out) out of place >&2; exit $s",
         0, "601 records, 0 refused, 601 with a delocalisation energy, 0 out of place\n"},
    };
    expectFaults(std::begin(faults), std::end(faults));
}

// A polyene of 9000 pi atoms, whose matrix alone is 648 MB: in 500 MB of address space its
// computation runs out of memory at once, and that molecule alone is refused.
TEST(PimolFaults, AMoleculeThatRunsOutOfMemoryIsRefusedAlone) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "no address-space limit under the address sanitizer: its own mappings exceed any small limit";
#endif
    const std::string polyene = "P=$(printf 'C=C%.0s' $(seq 4500)) && ulimit -v 500000 && ";
    const std::string ranOut = "the memory ran out while it was computed";
    const Fault faults[] = {
        {"calc", polyene + "$PIMOL calc C=C \"$P\" c1ccncc1 > out; s=$?; grep -c '^molecule [13], ' out >&2; exit $s", 1,
         ": " + ranOut + "\n2\n"},
        {"screen", polyene + "printf 'C=C\\n%s big\\nc1ccncc1\\n' \"$P\" | $PIMOL screen --jobs 2 - > out; s=$?; "
         "grep -c '\"pi_atoms\"' out >&2; grep -o '\"name\":\"big\".*' out | grep -o '\"refused.*' >&2; exit $s",
         1, "2\n\"refused\":\"" + ranOut + "\"}"},
    };
    expectFaults(std::begin(faults), std::end(faults));
}

}  // namespace
