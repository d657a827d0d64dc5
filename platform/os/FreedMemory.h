#pragma once

namespace fire {

// Hands the memory the program has freed back to the system. The C library keeps freed
// small blocks for reuse, so after a large piece of work (a long report's pages and their
// preview) the program would otherwise stay at its peak size until it ends.
void ReturnFreedMemory();

} // namespace fire
