#pragma once
// The few things the calculation core asks of the user-interface layer. The core never shows a
// window, prints or ends the process itself: the desktop program implements these with Qt, the
// command line with standard error and exit codes, the tests with a recorder.

#include <string>

namespace cz {

class UserInterface {
 public:
  virtual ~UserInterface() = default;
  // A modal warning box with one OK button; returns when it is closed.
  virtual void ShowWarning(const std::string& title, const std::string& text) = 0;
  // A warning about one probe point (1 axis .. 8 wall): the same box as ShowWarning; an
  // interface that lists the warnings may name the point.
  virtual void ShowPointWarning(const std::string& title, const std::string& text, int point) {
    (void)point;
    ShowWarning(title, text);
  }
  // End the whole program with this exit code. May return (command line, tests).
  virtual void EndProgram(int exit_code) = 0;
  // Position 0..100 of the progress window's bar, repainted at once.
  virtual void SetProgress(int position) = 0;
};

// The interface of the calling thread; a silent one when none is installed.
UserInterface& ui();

// Installs `ui` for the calling thread (nullptr restores the silent one). Keeps no ownership.
void SetUserInterface(UserInterface* ui);

// Shows the warning (about probe point `point`, 0 for none), asks for the end of the program
// and abandons the current command by throwing ProgramEnd, should the interface return.
[[noreturn]] void EndProgramWithWarning(const std::string& text, int exit_code, int point = 0);

}  // namespace cz
