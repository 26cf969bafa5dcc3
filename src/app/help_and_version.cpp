#include "app/help_and_version.h"

#include <cstdio>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace cz {
namespace {

constexpr const char* kProgramName = "cohesive-zone";

QString Description() {
  return QStringLiteral(
      "The cohesive zone and coke layers of a blast furnace, from one set of below-burden\n"
      "probe measurements and the furnace's operating and charge data: the balances, the\n"
      "ring distribution, the reserve zone, the softening and melting isotherms and the\n"
      "coke windows, drawn in a section of the furnace with a results text.\n"
      "\n"
      "At start-up the furnace data are read from input.dat in the working folder or, when\n"
      "it has none, from the installed data folder (share/cohesive-zone beside the\n"
      "program's bin folder). File > Input data file... (Ctrl+W) loads a probe data file\n"
      "(*.pzd), Run calculates, File > Print... (Ctrl+P) prints the window. Files are only\n"
      "ever read. The program ends with exit code 1 on impossible probe data.\n"
      "\n"
      "cohesive-zone-batch runs the same calculation from the command line.");
}

void Print(const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stdout);
  std::fflush(stdout);
}

}  // namespace

std::optional<int> AnswerHelpOrVersion(int& argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

  QCommandLineParser parser;
  parser.setApplicationDescription(Description());
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  // Arguments for the window's toolkit or the developer aid are not ours to refuse here.
  parser.parse(arguments);
  const bool wants_help = parser.isSet(help) || parser.isSet(QStringLiteral("help-all"));
  if (!wants_help && !parser.isSet(version)) return std::nullopt;

  // The help text takes the program's name and version from the application object; no
  // window system is needed for it.
  QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName(QString::fromLatin1(kProgramName));
  QCoreApplication::setApplicationVersion(QStringLiteral(CZ_VERSION));
  if (wants_help) {
    Print(parser.helpText());
  } else {
    Print(QStringLiteral("%1 %2\n").arg(QString::fromLatin1(kProgramName),
                                        QStringLiteral(CZ_VERSION)));
  }
  return 0;
}

}  // namespace cz
