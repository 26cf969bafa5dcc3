// Every box and dialog of the program goes through Desktop, which the tests replace: a window
// that opened a dialog of its own would wait for a person in a test (or hang it), and its
// command could not be tested with the recording desktop.

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace cz {
namespace {

// The lines of the program's sources, outside the real desktop, that reach a box or dialog.
std::vector<std::string> DialogsOutsideTheDesktop() {
  const std::regex dialog(R"(#\s*include\s*<(QFileDialog|QMessageBox|QPrintDialog|QInputDialog|)"
                          R"(QColorDialog|QFontDialog|QErrorMessage|QPageSetupDialog)>)");
  const std::filesystem::path src = std::filesystem::path(CZ_SOURCE_DIR) / "src";
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file() || entry.path() == src / "app" / "desktop.cpp") continue;
    std::ifstream file(entry.path());
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
      if (std::regex_search(line, dialog)) {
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
