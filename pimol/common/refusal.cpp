#include "pimol/common/refusal.h"

namespace pimol {

std::string messageLine(std::string_view subject, std::string_view text) {
    if (subject.empty()) return std::string(text);
    std::string line(subject);
    line += ": ";
    line += text;
    return line;
}

}  // namespace pimol
