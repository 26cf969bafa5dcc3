#include "app/program_arguments.h"

#include <cstdio>
#include <string>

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
      "(*.pzd), Run calculates, File > Print... (Ctrl+P) prints the window. A FILE named\n"
      "on the command line is loaded at start-up in the same way. Files are only ever\n"
      "read. Impossible probe data end that file's run; the program goes on.\n"
      "\n"
      "cohesive-zone-batch runs the same calculation from the command line.");
}

void Print(std::FILE* stream, const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stream);
  std::fflush(stream);
}

// The developer aid's options: known to the parser, not shown in --help.
void AddDeveloperAidOptions(QCommandLineParser& parser) {
  for (const char* name :
       {"load", "screenshot", "diagnosis-screenshot", "archive", "print", "report", "size"}) {
    QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  for (const char* name : {"run", "quit"}) {
    QCommandLineOption option(QString::fromLatin1(name));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
}

// Every option of the program, the help's and the version's returned.
struct ProgramOptions {
  QCommandLineOption help;
  QCommandLineOption version;
};

ProgramOptions AddProgramOptions(QCommandLineParser& parser) {
  parser.setApplicationDescription(Description());
  ProgramOptions options{parser.addHelpOption(),
                         QCommandLineOption({QStringLiteral("V"), QStringLiteral("version")},
                                            QStringLiteral("Displays version information."))};
  parser.addOption(options.version);
  parser.addPositionalArgument(QStringLiteral("FILE"),
                               QStringLiteral("A probe data file (*.pzd) to load at start-up."),
                               QStringLiteral("[FILE]"));
  AddDeveloperAidOptions(parser);
  return options;
}

}  // namespace

std::optional<int> AnswerHelpOrVersion(int& argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

  QCommandLineParser parser;
  const ProgramOptions options = AddProgramOptions(parser);
  // The toolkit's options are not known yet; they are left for the check after its start.
  parser.parse(arguments);
  const bool wants_help = parser.isSet(options.help) || parser.isSet(QStringLiteral("help-all"));
  if (!wants_help && !parser.isSet(options.version)) return std::nullopt;

  // The help text takes the program's name from the application object, made here under the
  // program's own name (not the path it was started by); no window system is needed for it.
  int name_count = 1;
  std::string name = kProgramName;
  char* names[] = {name.data(), nullptr};
  QCoreApplication application(name_count, names);
  QCoreApplication::setApplicationName(QString::fromLatin1(kProgramName));
  QCoreApplication::setApplicationVersion(QStringLiteral(CZ_VERSION));
  if (wants_help) {
    Print(stdout, parser.helpText());
  } else {
    Print(stdout, QStringLiteral("%1 %2\n").arg(QString::fromLatin1(kProgramName),
                                                QStringLiteral(CZ_VERSION)));
  }
  return 0;
}

std::optional<StartArguments> ParseStartArguments(const QStringList& arguments) {
  QCommandLineParser parser;
  AddProgramOptions(parser);
  const auto refuse = [](const QString& problem) {
    Print(stderr, QStringLiteral("%1: %2\nTry '%1 --help' for the options.\n")
                      .arg(QString::fromLatin1(kProgramName), problem));
    return std::nullopt;
  };
  if (!parser.parse(arguments)) return refuse(parser.errorText());
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) {
    return refuse(QStringLiteral("one probe data file at most, not %1").arg(files.size()));
  }
  return StartArguments{files.isEmpty() ? QString() : files.first()};
}

}  // namespace cz
