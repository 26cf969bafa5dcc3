#pragma once
// Whether a path given on the command line names a picture format by its ending, told without
// Qt, so that the options can be checked before the pictures module is loaded. The same answer
// as the exports' format choice (export/format_choice.h) for a path without a filter: the
// extension of its last component, any case.

#include <string_view>

namespace cz {

// The path's extension, after the last "." of its last component ("a/b.PNG": "PNG"), is png,
// pdf or svg in any case.
bool NamesPictureFormat(std::string_view native_path);

}  // namespace cz
