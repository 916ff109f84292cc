/*
 * Free-form record input: values separated by commas, blanks or line ends, with
 * null values, r*value repeats and a slash that ends the statement.
 */
#pragma once

#include <span>

#include "console/read_destination.h"

namespace console {

void readFreeStatement(std::span<const Destination> destinations);

// readFree(n, m, x, ...) with 32-bit integer and float destinations, filled in order.
template <typename... Targets>
void readFree(Targets&... targets) {
    if constexpr (sizeof...(Targets) == 0) {
        readFreeStatement({});
    } else {
        const Destination list[] = {into(targets)...};
        readFreeStatement(list);
    }
}

}  // namespace console
