/*
 * Fixed-column record input: a read statement cuts typed lines into fields of
 * the widths its layout gives and converts them into 32-bit integers (I fields)
 * and floats (F fields).
 */
#pragma once

#include <span>

#include "console/read_destination.h"
#include "console/record_layout.h"

namespace console {

void readStatement(const RecordLayout& layout, std::span<const Destination> destinations);

// read(LAYOUT, n, m, x, ...) with 32-bit integer and float destinations, filled in order.
template <typename... Targets>
void read(const RecordLayout& layout, Targets&... targets) {
    if constexpr (sizeof...(Targets) == 0) {
        readStatement(layout, {});
    } else {
        const Destination list[] = {into(targets)...};
        readStatement(layout, list);
    }
}

}  // namespace console
