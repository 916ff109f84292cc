/*
 * Replays every kept input of one fuzz target (its seed corpus, the inputs that
 * once broke a rule, and the seeds the build takes from the examples and the
 * transcript cases) through the same entry the fuzzer calls, so that the
 * ordinary and the sanitizer builds of the suite check them on every run. The
 * files are listed when the test program starts; a new kept file needs no
 * rebuild.
 *
 * Each input runs twice: both runs must keep the target's rules and give the
 * same console bytes, which shows that nothing a run leaves behind in static
 * storage changes the next one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "tests/support/recording_platform.h"

#ifndef FUZZ_INPUTS
#error "FUZZ_INPUTS must name the fuzz directory that holds corpus/ and regressions/"
#endif
#ifndef FUZZ_SEEDS
#error "FUZZ_SEEDS must name the build's folder of seeds, one folder per target"
#endif

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> keptInputs() {
    std::vector<fs::path> files;
    const fs::path folders[] = {fs::path(FUZZ_INPUTS) / "corpus", fs::path(FUZZ_INPUTS) / "regressions",
                                fs::path(FUZZ_SEEDS)};
    for (const fs::path& folder : folders) {
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(folder / FUZZ_TARGET_NAME, ignored))
            if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct RunRecord {
    std::string output;
    std::string errors;
    std::vector<std::string> commands;
};

RunRecord lastRun() { return {recording::output(), recording::errors(), recording::commands()}; }

class KeptInput : public testing::TestWithParam<fs::path> {};

TEST_P(KeptInput, KeepsTheRulesTheSameWayTwice) {
    const std::vector<std::uint8_t> bytes = readBytes(GetParam());
    const char* first = runFuzzInput(bytes);
    EXPECT_EQ(first, nullptr) << "first run: " << first;
    RunRecord once = lastRun();
    const char* second = runFuzzInput(bytes);
    EXPECT_EQ(second, nullptr) << "second run: " << second;
    RunRecord twice = lastRun();
    EXPECT_EQ(once.output, twice.output) << "the second run's console text differs";
    EXPECT_EQ(once.errors, twice.errors) << "the second run's error stream differs";
    EXPECT_EQ(once.commands, twice.commands) << "the second run's commands differ";
}

std::string inputName(const testing::TestParamInfo<fs::path>& info) {
    std::string name = info.param.parent_path().parent_path().filename().string() + "_" +
                       info.param.filename().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Fuzz, KeptInput, testing::ValuesIn(keptInputs()), inputName);

}  // namespace
