// Every box and dialog of the program goes through Desktop, which the tests replace: a window
// that opened a dialog of its own would wait for a person in a test (or hang it), and its
// command could not be tested with the recording desktop.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace cz {
namespace {

// The lines of the program's sources, outside the real desktop, that reach a box or dialog.
std::vector<std::string> DialogsOutsideTheDesktop() {
  // Plain text search: std::regex draws a false "maybe uninitialized" from the sanitizer build.
  const char* const dialogs[] = {"QFileDialog",   "QMessageBox",     "QPrintDialog",
                                 "QInputDialog",  "QColorDialog",    "QFontDialog",
                                 "QErrorMessage", "QPageSetupDialog"};
  const auto includes_dialog = [&dialogs](const std::string& line) {
    const std::size_t hash = line.find_first_not_of(" \t");
    if (hash == std::string::npos || line[hash] != '#' || line.find("include") == std::string::npos)
      return false;
    for (const char* name : dialogs) {
      if (line.find(std::string("<") + name + ">") != std::string::npos) return true;
    }
    return false;
  };
  const std::filesystem::path src = std::filesystem::path(CZ_SOURCE_DIR) / "src";
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file() || entry.path() == src / "app" / "desktop.cpp") continue;
    std::ifstream file(entry.path());
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
      if (includes_dialog(line)) {
        found.push_back(std::filesystem::relative(entry.path(), src).string() + ":" +
                        std::to_string(number) + ": " + line);
      }
    }
  }
  return found;
}

TEST(DesktopSeam, OnlyTheDesktopOpensBoxesAndDialogs) {
  for (const std::string& line : DialogsOutsideTheDesktop()) {
    ADD_FAILURE() << line << "\n  (a box or dialog goes through Desktop, app/desktop.h)";
  }
}

}  // namespace
}  // namespace cz
