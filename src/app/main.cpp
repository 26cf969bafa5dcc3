// cohesive-zone: the desktop program.
#include <QApplication>

#include "app/developer_aid.h"
#include "app/program_arguments.h"
#include "app/program_identity.h"
#include "app/progres.h"
#include "app/welkora1.h"

int main(int argc, char** argv) {
  if (const std::optional<int> exit_code = cz::AnswerHelpOrVersion(argc, argv)) return *exit_code;
  QApplication app(argc, argv);  // takes the toolkit's own options out of the arguments
  cz::SetProgramIdentity();
  const std::optional<cz::StartArguments> start =
      cz::ParseStartArguments(QApplication::arguments());
  if (!start) return cz::kUsageExitCode;
  const cz::DeveloperAid aid = cz::ParseDeveloperAid(QApplication::arguments());
  cz::QtDesktop qt_desktop;
  cz::UnattendedDesktop unattended_desktop;
  cz::Desktop& desktop = aid.active() ? static_cast<cz::Desktop&>(unattended_desktop) : qt_desktop;

  cz::TForm1 form1(desktop);  // FormCreate runs during the creation
  cz::TForm2 form2(&form1);   // the progress window, hidden until a run
  form1.AttachProgressWindow(form2);
  form1.show();
  // A file given on the command line (as the desktop entry gives it): loaded as if chosen.
  if (!start->file.isEmpty()) form1.LoadChosenFile(start->file);
  if (aid.active()) cz::ScheduleDeveloperAid(aid, form1, unattended_desktop);
  return app.exec();  // until the main window closes or the program is ended
}
