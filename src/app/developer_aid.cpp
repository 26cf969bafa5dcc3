#include "app/developer_aid.h"

#include <cstdio>

#include <QCoreApplication>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

#include "app/archive/archive_window.h"
#include "app/insight/diagnosis_window.h"
#include "app/insight/run_insight.h"
#include "app/welkora1.h"

namespace cz {
namespace {

constexpr int kScreenshotFailedExitCode = 2;

void PrintToStandardError(const QString& text) {
  std::fprintf(stderr, "cohesive-zone: %s\n", text.toLocal8Bit().constData());
}

}  // namespace

DeveloperAid ParseDeveloperAid(const QStringList& arguments) {
  DeveloperAid aid;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    const bool has_value = i + 1 < arguments.size();
    if (argument == QLatin1String("--load") && has_value) {
      aid.load_file = arguments[++i];
    } else if (argument == QLatin1String("--screenshot") && has_value) {
      aid.screenshot_file = arguments[++i];
    } else if (argument == QLatin1String("--diagnosis-screenshot") && has_value) {
      aid.diagnosis_file = arguments[++i];
    } else if (argument == QLatin1String("--archive") && has_value) {
      aid.archive_folder = arguments[++i];
    } else if (argument == QLatin1String("--print") && has_value) {
      aid.print_file = arguments[++i];
    } else if (argument == QLatin1String("--report") && has_value) {
      aid.report_file = arguments[++i];
    } else if (argument == QLatin1String("--size") && has_value) {
      const QStringList sides = arguments[++i].split(QLatin1Char('x'));
      if (sides.size() == 2) aid.size = QSize(sides[0].toInt(), sides[1].toInt());
    } else if (argument == QLatin1String("--run")) {
      aid.run = true;
    } else if (argument == QLatin1String("--quit")) {
      aid.quit = true;
    }
  }
  return aid;
}

void UnattendedDesktop::ShowError(QWidget*, const QString& text) {
  PrintToStandardError(QStringLiteral("error: ") + text);
}

void UnattendedDesktop::ShowWarning(QWidget*, const QString& title, const QString& text) {
  PrintToStandardError(title + QStringLiteral(" ") + text);
}

bool UnattendedDesktop::ShowWarningWithOffer(QWidget* parent, const QString& title,
                                             const QString& text, const QString&) {
  ShowWarning(parent, title, text);
  return false;
}

std::optional<QString> UnattendedDesktop::ChooseFile(QWidget*, const OpenDialogSettings&,
                                                     const QString&) {
  return std::nullopt;
}

bool UnattendedDesktop::SetUpPrinter(QWidget*, QPrinter& printer) {
  if (pdf_file_.isEmpty()) return false;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf_file_);
  return true;
}

void UnattendedDesktop::EndProgram(int exit_code) {
  exit_code_ = exit_code;
  QCoreApplication::exit(exit_code);
}

namespace {

// The archive window over the folder, written to the screenshot once its files have run.
void ScheduleArchiveScreenshot(const DeveloperAid& aid, TForm1& form1, UnattendedDesktop& desktop) {
  QTimer::singleShot(0, &form1, [aid, &form1, &desktop] {
    ArchiveWindow& window = form1.OpenArchiveFolder(aid.archive_folder);
    QObject::connect(&window, &ArchiveWindow::RunFinished, &window, [aid, &window, &desktop] {
      if (!window.archive().rows().empty()) window.SelectRow(window.archive().rows().size() / 2);
      // One turn of the event loop lets the chart lay itself out before the grab.
      QTimer::singleShot(200, &window, [aid, &window, &desktop] {
        if (!aid.screenshot_file.isEmpty() && !window.grab().save(aid.screenshot_file, "PNG")) {
          PrintToStandardError(QStringLiteral("cannot write ") + aid.screenshot_file);
          desktop.EndProgram(kScreenshotFailedExitCode);
          return;
        }
        if (aid.quit) desktop.EndProgram(0);
      });
    });
  });
}

}  // namespace
std::optional<SaveChoice> UnattendedDesktop::ChooseSaveFile(QWidget*, const QString&,
                                                            const QStringList&, const QString&) {
  return std::nullopt;
}

std::optional<QSize> UnattendedDesktop::ChoosePictureSize(QWidget*, QSize, int) {
  return std::nullopt;
}

void UnattendedDesktop::ShowAbout(QWidget*, const QString& title, const QString& text) {
  PrintToStandardError(title + QStringLiteral(": ") + text);
}

std::optional<QString> UnattendedDesktop::ChooseFolder(QWidget*, const QString&) {
  return std::nullopt;
}

QStringList UnattendedDesktop::ChooseFiles(QWidget*, const QString&, const QString&,
                                           const QStringList&) {
  return {};
}

void UnattendedDesktop::OpenWarning(QWidget* parent, const QString& title, const QString& text) {
  ShowWarning(parent, title, text);
}

namespace {

// The Diagnosis window of the run, written once its charts have laid themselves out.
void ScheduleDiagnosisScreenshot(const DeveloperAid& aid, TForm1& form1,
                                 UnattendedDesktop& desktop) {
  form1.insight()->ShowDiagnosis();
  QWidget* window = form1.insight()->diagnosis_window();
  QTimer::singleShot(300, window, [aid, window, &desktop] {
    if (!window->grab().save(aid.diagnosis_file, "PNG")) {
      PrintToStandardError(QStringLiteral("cannot write ") + aid.diagnosis_file);
      desktop.EndProgram(kScreenshotFailedExitCode);
      return;
    }
    if (aid.quit) desktop.EndProgram(0);
  });
}

}  // namespace

void ScheduleDeveloperAid(const DeveloperAid& aid, TForm1& form1, UnattendedDesktop& desktop) {
  if (!aid.archive_folder.isEmpty()) return ScheduleArchiveScreenshot(aid, form1, desktop);
  QTimer::singleShot(0, &form1, [aid, &form1, &desktop] {
    if (!aid.size.isEmpty()) {
      form1.resize(aid.size - (form1.frameGeometry().size() - form1.size()));
    }
    if (!aid.load_file.isEmpty()) form1.LoadChosenFile(aid.load_file);
    if (aid.run && !form1.Button1->isHidden()) form1.Button1Click();
    if (desktop.exit_code()) return;  // the run ended the program
    if (!aid.screenshot_file.isEmpty() && !form1.grab().save(aid.screenshot_file, "PNG")) {
      PrintToStandardError(QStringLiteral("cannot write ") + aid.screenshot_file);
      desktop.EndProgram(kScreenshotFailedExitCode);
      return;
    }
    if (!aid.print_file.isEmpty()) {
      desktop.PrintToPdf(aid.print_file);
      form1.Drukuj1Click();
    }
    if (!aid.report_file.isEmpty()) {
      desktop.PrintToPdf(aid.report_file);
      form1.PrintReportClick();
    }
    desktop.PrintToPdf(QString());
    if (!aid.diagnosis_file.isEmpty()) return ScheduleDiagnosisScreenshot(aid, form1, desktop);
    if (aid.quit) desktop.EndProgram(0);
  });
}

}  // namespace cz
