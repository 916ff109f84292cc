/*
 * An input opened for reading by path: the file itself, or standard input for
 * "-". The descriptor is closed when the object goes, standard input never.
 */
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace pimol {

class InputDescriptor {
public:
    explicit InputDescriptor(const std::string& path)
        : descriptor_(path == "-" ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC)), owned_(path != "-") {}
    ~InputDescriptor() {
        if (owned_ && descriptor_ >= 0) ::close(descriptor_);
    }
    InputDescriptor(const InputDescriptor&) = delete;
    InputDescriptor& operator=(const InputDescriptor&) = delete;

    // The descriptor, or -1 with errno set when the path could not be opened.
    int get() const { return descriptor_; }

private:
    int descriptor_;
    bool owned_;
};

}  // namespace pimol
