#include "batch/command_line.h"

int main(int argc, char** argv) { return cz::RunCommandLine(argc, argv); }
