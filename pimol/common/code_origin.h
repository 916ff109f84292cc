/*
 * Where the running code was loaded from: the executable (pimol, a test
 * program), or the shared object that links the same code (the Python
 * extension). locations.cpp finds what pimol ships with from there.
 */
#pragma once

#include <filesystem>

namespace pimol {

struct CodeOrigin {
    std::filesystem::path folder;  // the file's folder; empty when the system does not say
    bool isExecutable = true;      // the running executable, not a shared object
};

// Found once, the first time it is asked for.
const CodeOrigin& codeOrigin();

}  // namespace pimol
