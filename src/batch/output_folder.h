#pragma once
// The batch's output folder: created with the folders above it, and the outputs of an earlier
// batch removed where this one writes none. The files themselves are written whole by
// export/whole_file.h.

#include <string>

#include "export/whole_file.h"

namespace cz {

// Removes the file at `path` left by an earlier batch, if there is one (a link is removed, not
// what it points to). A device, a FIFO or a socket, or a link to one, stays. Throws
// OutputError.
void RemoveStaleOutput(const std::string& path);

// Creates the output folder and the folders above it that are missing. Throws OutputError.
void CreateOutputFolder(const std::string& path);

}  // namespace cz
