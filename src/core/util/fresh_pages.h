#pragma once

#include <cstddef>

namespace mosalint {

/// Has the system provide the pages of [begin, begin + bytes), memory not yet touched, at once
/// instead of one fault at a time at their first write, leaving the bytes as they are: on a
/// virtual machine a large frame's fresh cells take longer to fault in than to read. Does nothing
/// where the system cannot do this.
void providePages(void* begin, std::size_t bytes);

}  // namespace mosalint
