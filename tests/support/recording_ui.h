#pragma once
// Recorders for tests of the verbs that every interface of a run shares (ShowWarning,
// EndProgram, SetProgress): each call in order as a short text in `calls` ("warning <title>:
// <text>", "end 1", "progress 20"), and each kind also on its own. RecordingUserInterface
// installs itself as the calling thread's interface for its lifetime.

#include <string>
#include <utility>
#include <vector>

#include "platform/user_interface.h"

namespace cz::testing {

template <class Interface>
class Recording : public Interface {
 public:
  void ShowWarning(const std::string& title, const std::string& text) override {
    calls.push_back("warning " + title + ": " + text);
    warnings.emplace_back(title, text);
  }
  void EndProgram(int exit_code) override {
    calls.push_back("end " + std::to_string(exit_code));
    end_program_codes.push_back(exit_code);
  }
  void SetProgress(int position) override {
    calls.push_back("progress " + std::to_string(position));
    progress.push_back(position);
  }

  std::vector<std::string> calls;
  std::vector<std::pair<std::string, std::string>> warnings;  // (title, text)
  std::vector<int> end_program_codes;
  std::vector<int> progress;
};

class RecordingUserInterface : public Recording<UserInterface> {
 public:
  RecordingUserInterface() { SetUserInterface(this); }
  ~RecordingUserInterface() override { SetUserInterface(nullptr); }
  RecordingUserInterface(const RecordingUserInterface&) = delete;
  RecordingUserInterface& operator=(const RecordingUserInterface&) = delete;
};

}  // namespace cz::testing
