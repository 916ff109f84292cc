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

#include "tests/pimol/test_files.h"
#include "tests/support/pty_run.h"

namespace {

using pimoltest::ScratchDirectory;

struct Fault {
    const char* name;
    std::string script;   // run by /bin/sh in a scratch folder, with $PIMOL, $PINET and $TABLE set
    int status;           // the exit status expected
    std::string message;  // a part of standard error expected
};

ptyrun::RunResult runScript(const std::string& script, const ScratchDirectory& folder) {
    std::string setup = "cd '" + folder.path.string() + "' && PIMOL='" PIMOL_BINARY "' PINET='" PINET_BINARY
                        "' TABLE='" PARAMETER_TABLE "' && ";
    return ptyrun::runThroughPipes({"/bin/sh", "-c", setup + script}, "");
}

void expectFaults(const Fault* begin, const Fault* end) {
    for (const Fault* fault = begin; fault != end; ++fault) {
        ScratchDirectory folder;
        ptyrun::RunResult result = runScript(fault->script, folder);
        EXPECT_EQ(result.status, fault->status) << fault->name << ": " << ptyrun::describeEnd(result) << "\n" << result.err;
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

}  // namespace
