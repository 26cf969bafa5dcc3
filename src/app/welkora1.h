#pragma once
// The main window TForm1 (placeholder until the desktop program is built).
namespace cz {
int RunDesktopProgram(int argc, char** argv);
}  // namespace cz
