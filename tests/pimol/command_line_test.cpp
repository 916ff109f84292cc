// The options every console tool has, and the usage errors, on the real program.
#include <gtest/gtest.h>

#include "tests/support/pty_run.h"

namespace {

ptyrun::RunResult runPimol(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), PIMOL_BINARY);
    return ptyrun::runThroughPipes(arguments, "");
}

TEST(PimolCommandLine, HelpListsTheUsageAndExitsZero) {
    ptyrun::RunResult result = runPimol({"--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("usage: pimol COMMAND"), std::string::npos) << result.out;
    EXPECT_EQ(result.err, "");
}

TEST(PimolCommandLine, VersionIsOneLine) {
    ptyrun::RunResult result = runPimol({"--version"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "pimol " PIMOL_VERSION_TEXT "\n");
}

struct UsageCase {
    std::vector<std::string> arguments;
    std::string message;
};

TEST(PimolCommandLine, UsageErrorsExitTwoWithTheUsageLine) {
    const UsageCase cases[] = {
        {{}, "pimol: no command given\n"},
        {{"transmogrify"}, "pimol: unknown command 'transmogrify'\n"},
    };
    for (const UsageCase& usage : cases) {
        ptyrun::RunResult result = runPimol(usage.arguments);
        EXPECT_EQ(result.status, 2) << usage.message;
        EXPECT_EQ(result.out, "") << usage.message;
        EXPECT_EQ(result.err.rfind(usage.message, 0), 0u) << result.err;
        EXPECT_NE(result.err.find("usage: pimol"), std::string::npos) << result.err;
    }
}

}  // namespace
