#include "app/welkora1.h"

int main(int argc, char** argv) { return cz::RunDesktopProgram(argc, argv); }
