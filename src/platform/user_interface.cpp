#include "platform/user_interface.h"

#include "platform/errors.h"

namespace cz {
namespace {

class SilentUserInterface final : public UserInterface {
 public:
  void ShowWarning(const std::string&, const std::string&) override {}
  void EndProgram(int) override {}
  void SetProgress(int) override {}
};

SilentUserInterface g_silent;
thread_local UserInterface* t_current = &g_silent;

}  // namespace

UserInterface& ui() { return *t_current; }

void SetUserInterface(UserInterface* interface) { t_current = interface ? interface : &g_silent; }

void EndProgramWithWarning(const std::string& text, int exit_code, int point) {
  ui().ShowPointWarning(kWarningTitle, text, point);
  ui().EndProgram(exit_code);
  throw ProgramEnd(exit_code);
}

}  // namespace cz
