// cohesive-zone: the desktop program.
#include <QApplication>

#include "app/developer_aid.h"
#include "app/help_and_version.h"
#include "app/progres.h"
#include "app/welkora1.h"

int main(int argc, char** argv) {
  if (const std::optional<int> exit_code = cz::AnswerHelpOrVersion(argc, argv)) return *exit_code;
  QApplication app(argc, argv);
  const cz::DeveloperAid aid = cz::ParseDeveloperAid(QApplication::arguments());
  cz::QtDesktop qt_desktop;
  cz::UnattendedDesktop unattended_desktop;
  cz::Desktop& desktop = aid.active() ? static_cast<cz::Desktop&>(unattended_desktop) : qt_desktop;

  cz::TForm1 form1(desktop);  // FormCreate runs during the creation
  cz::TForm2 form2(&form1);   // the progress window, hidden until a run
  form1.AttachProgressWindow(form2);
  form1.show();
  if (aid.active()) cz::ScheduleDeveloperAid(aid, form1, unattended_desktop);
  return app.exec();  // until the main window closes or the program is ended
}
