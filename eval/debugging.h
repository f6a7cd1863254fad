// Debugging aids shared by BAKTRACE and the break loop.
#pragma once

namespace koral {

// Prints the innermost `limit` ArgStack call frames (all when negative) on
// *ERROR-OUTPUT*.
void printBacktrace(int limit);

}  // namespace koral
