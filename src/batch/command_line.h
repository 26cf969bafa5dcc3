#pragma once
// The command-line run: cohesive-zone-batch [options] FILE...

namespace cz {

// Runs the command line; returns the process exit code.
int RunCommandLine(int argc, char** argv);

}  // namespace cz
