#pragma once
// A user interface for tests: records the warnings, the end-of-program request and the
// progress positions instead of showing them.

#include <string>
#include <utility>
#include <vector>

#include "platform/user_interface.h"

namespace cz::testing {

class RecordingUserInterface : public UserInterface {
 public:
  RecordingUserInterface() { SetUserInterface(this); }
  ~RecordingUserInterface() override { SetUserInterface(nullptr); }

  void ShowWarning(const std::string& title, const std::string& text) override {
    warnings.emplace_back(title, text);
  }
  void EndProgram(int exit_code) override { end_program_codes.push_back(exit_code); }
  void SetProgress(int position) override { progress.push_back(position); }

  std::vector<std::pair<std::string, std::string>> warnings;  // (title, text)
  std::vector<int> end_program_codes;
  std::vector<int> progress;
};

}  // namespace cz::testing
