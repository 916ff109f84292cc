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

// Every byte below 0x20 but the line feed, DEL and the C1 controls (raw or in UTF-8) of `text`.
std::string controlBytes(const std::string& text) {
    std::string found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        bool c1 = byte == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9f;
        if ((byte < 0x20 && byte != '\n') || byte == 0x7f || (byte >= 0x80 && byte <= 0x9f) || c1) found += text[i];
    }
    return found;
}

TEST(PimolFaults, MessagesShowTheControlBytesOfWhatTheyQuote) {
    const Fault faults[] = {
        {"an escape sequence in a SMILES", "$PIMOL run \"$(printf 'C1=C\\033[2JX')\"", 1, "C1=C\\x1B[2JX: "},
        {"a carriage return in a MOL file's title",
         "printf 'ok\\rfake\\n\\n\\n  1  0  0  0  0  0  0  0  0  0999 V2000\\n"
         "    0.0000    0.0000    0.0000 C   0  0\\nM  END\\n' > m.mol && $PIMOL dialogue m.mol",
         1, "m.mol (ok\\x0Dfake): no pi system"},
        {"a C1 control in UTF-8, in a file name", "$PIMOL read \"$(printf 'x\\302\\233y')\"", 1,
         "cannot read x\\xC2\\x9By"},
        {"a byte that is not UTF-8, in a file name", "$PIMOL read \"$(printf 'x\\377.txt')\"", 1, "x\\xFF.txt"},
        {"a bell in an unknown option", "$PIMOL dialogue \"$(printf -- '--x\\007')\" C=C", 2, "--x\\x07"},
    };
    expectFaults(std::begin(faults), std::end(faults));
    for (const Fault& fault : faults) {
        ScratchDirectory folder;
        EXPECT_EQ(controlBytes(runScript(fault.script, folder).err), "") << fault.name;
    }
}

}  // namespace
