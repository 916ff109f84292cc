/*
 * Files for the front-end's tests: a file's bytes, a file written whole, and a
 * scratch folder that is gone when the test ends.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace pimoltest {

// Every byte of the file at `path`; empty when it cannot be read.
inline std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A new folder under the system's temporary folder, removed with everything in it
// when the object goes.
struct ScratchDirectory {
    std::filesystem::path path;
    explicit ScratchDirectory(const std::string& prefix = "pimol-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::filesystem::filesystem_error(
            "cannot make a scratch folder", pattern, std::error_code(errno, std::generic_category()));
        path = pattern;
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
};

}  // namespace pimoltest
