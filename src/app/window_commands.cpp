// The main window's commands beside the design's: the printed report, the picture and results
// exports and the About box.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>

#include "app/insight/run_insight.h"
#include "app/printing/report_printing.h"
#include "app/regional_settings.h"
#include "app/scaled_png_export.h"
#include "app/startup_data_file.h"
#include "app/welkora1.h"
#include "data/calc_state.h"
#include "diagnosis/diagnosis_text.h"
#include "export/format_choice.h"
#include "export/picture_files.h"
#include "export/text_lines.h"
#include "export/write_failure.h"
#include "platform/date_time.h"
#include "report/ring_details.h"

namespace cz {
namespace {

constexpr const char* kLicenceText =
    "In-house software of the blast furnace process engineering department; for use at the "
    "works only, not for distribution.";
constexpr const char* kNoResultsText =
    "There are no results to report yet: load a probe data file and run it first.";
constexpr const char* kNoPictureText = "There is no picture to export yet.";

// The bytes are decoded with the file system's own encoding and the separators turned to the
// platform's, so the result is for reading; SuggestedName decodes the same way but keeps Qt's
// forward slashes for the dialog.
QString NativeName(const std::string& name) {
  return QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(name)));
}

// The suggested file for an export: beside the probe data file, named after it.
QString SuggestedName(const CalcState* s, const QString& extension) {
  // Without a loaded data file there is no folder to suggest, so the name stands bare, as in
  // "results.png".
  if (s == nullptr || s->data_file_name.empty()) return QStringLiteral("results.") + extension;
  const QFileInfo data(QFile::decodeName(QByteArray::fromStdString(s->data_file_name)));
  // Only the last extension is dropped: "probe.12.pzd" with "png" suggests "probe.12.png" in the
  // same folder.
  return data.dir().filePath(data.completeBaseName() + QLatin1Char('.') + extension);
}

}  // namespace

ReportContent TForm1::Report() const {
  ReportContent report;
  // File name and date come from the run behind the picture when there is one, and from the
  // current state only otherwise, so they describe the run that is drawn.
  const CalcState& s = picture_->run_state() ? *picture_->run_state() : state();
  report.file_name =
      s.data_file_name.empty() ? QStringLiteral("input.dat") : NativeName(s.data_file_name);
  report.data_date =
      QString::fromStdString(FormatDateTime(s.data_date, MonthNamesOf(QLocale::system())));
  report.results = Memo1->toPlainText().split(QLatin1Char('\n'));
  report.warnings = WarningLines();
  // The optional parts stay empty when there is nothing for them: ring details need a completed
  // run, the diagnosis text a current diagnosis.
  if (const CalcState* run = insight_->completed_run()) report.details = RingDetailsOf(*run);
  if (const std::optional<Diagnosis> d = insight_->CurrentDiagnosis()) {
    for (const std::string& line : DiagnosisText(*d)) {
      report.diagnosis.append(QString::fromStdString(line));
    }
  }
  report.comparison = insight_->ComparisonLines();
  report.picture_size = picture_->DesignPicture().size();
  // paint_picture is left unset unless a picture is showing. When set, it draws at the time it is
  // called and holds this window's pointer, so a report must be used up while the window lives and
  // before the picture changes.
  if (picture_->showing()) {
    const QSize size = report.picture_size;
    report.paint_picture = [this, size](QPainter& painter) {
      picture_->PaintPictureAsVectors(painter, size);
    };
  }
  return report;
}

void TForm1::PrintReportClick() {
  // A hidden results text counts as no results, and a run still computing is refused too, because
  // Report() would otherwise mix parts of two runs.
  if (Memo1->isHidden() || Running()) {
    ShowErrorBox(QString::fromUtf8(kNoResultsText));
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Portrait);
  // Declining the printer setup ends the command quietly, without a box.
  if (!desktop_.SetUpPrinter(this, printer)) return;
  // The report is gathered inside the guarded command, so a failure while collecting it is shown
  // in the same way as one while printing.
  RunGuarded([this, &printer] { PrintReport(printer, Report()); });
}

void TForm1::ExportPictureClick() {
  if (!picture_->showing() || picture_->DesignPicture().isNull()) {
    ShowErrorBox(QString::fromUtf8(kNoPictureText));
    return;
  }
  const CalcState* s = picture_->run_state();
  // The suggestion always ends in png; the path and filter that come back decide the format.
  const std::optional<SaveChoice> choice = desktop_.ChooseSaveFile(
      this, QStringLiteral("Export picture"), PictureFilters(), SuggestedName(s, "png"));
  if (!choice) return;
  // The format is settled before the guarded part, so a choice that matches none is answered with
  // a box and no file is touched.
  const std::optional<PictureFormat> format = PictureFormatOf(choice->path, choice->filter);
  if (!format) {
    ShowErrorBox(CannotWriteText(QDir::toNativeSeparators(choice->path), NoPictureFormatReason()));
    return;
  }
  const QSize shown = picture_->DesignPicture().size();
  // The lambda borrows the choice, the format and the size from this call, so it has to run to its
  // end before the handler returns. A return inside it ends only the lambda.
  RunGuarded([&] {
    switch (*format) {
      case PictureFormat::kPng: {
        // Only PNG asks for a size, since the vector formats use the design size. Cancelling here
        // leaves the disk as it was.
        const std::optional<QSize> size = desktop_.ChoosePictureSize(this, shown, kMaxExportSide);
        if (!size) return;
        const QString path = WithExtension(choice->path, QStringLiteral("png"));
        const double scale = ExportScale(*size, shown);
        // Up to the design size the picture is redrawn at the wanted size and the exported
        // overlays are laid on it; above that it is painted from vectors at the given scale, with
        // the source caption added to the painter.
        if (scale <= 1.0) {
          WritePngPicture(
              path, WithOverlays(picture_->RedrawPicture(*size), picture_->ExportedOverlays()));
        } else {
          ExportScaledPng(this, path, *size, scale,
                          picture_->WithSourceCaption(picture_->VectorPainter()));
        }
        return;
      }
      case PictureFormat::kPdf:
      case PictureFormat::kSvg: {
        // The PDF page is the picture's size at 96 pixels per inch.
        const PictureDocument document{QStringLiteral("Cohesive zone and coke layers"),
                                       QPageSize(QSizeF(shown) / 96, QPageSize::Inch),
                                       QStringLiteral("the PNG could not be made")};
        // PDF and SVG share this path, and the extension follows the format. The caption is
        // painted after the picture so that it lies on top, and is skipped when SourceCaption()
        // gives an empty function. With a shown size of 960 by 672 the PDF page is 10 by 7 inches.
        WritePaintedPicture(WithExtension(choice->path, ExtensionOf(*format)), *format, shown,
                            document, [this, shown](QPainter& painter) {
                              picture_->PaintPictureAsVectors(painter, shown);
                              if (const PictureOverlay caption = picture_->SourceCaption())
                                caption(painter, shown);
                            });
        return;
      }
    }
  });
}

void TForm1::ExportResultsClick() {
  if (Memo1->isHidden() || Running()) {
    ShowErrorBox(QString::fromUtf8(kNoResultsText));
    return;
  }
  const CalcState* s = picture_->run_state();
  const QStringList filters = {QStringLiteral("Results text, UTF-8 (*.txt)"),
                               QStringLiteral("Report as PDF (*.pdf)"),
                               QStringLiteral("Diagnosis text, UTF-8 (*.txt)")};
  const std::optional<SaveChoice> choice = desktop_.ChooseSaveFile(
      this, QStringLiteral("Export results"), filters, SuggestedName(s, "txt"));
  if (!choice) return;
  // The extension is worked out first because it outranks the filter: once it comes out as pdf,
  // the diagnosis filter is no longer looked at.
  const bool pdf = ChosenExtension(choice->path, choice->filter) == QLatin1String("pdf");
  // Two filters share the txt extension, so only the filter's first word tells them apart. It must
  // stay equal to the start of the third entry in the list above, or the diagnosis choice would
  // write the plain results.
  const bool diagnosis = !pdf && choice->filter.startsWith(QLatin1String("Diagnosis"));
  RunGuarded([&] {
    if (diagnosis) {
      WriteTextLines(WithExtension(choice->path, QStringLiteral("txt")), Report().diagnosis);
      return;
    }
    if (!pdf) {
      // The plain text comes straight from the control, line by line, without building a report.
      WriteTextLines(WithExtension(choice->path, QStringLiteral("txt")),
                     Memo1->toPlainText().split(QLatin1Char('\n')));
      return;
    }
    // The PDF takes the same Report() as the printer does, so both carry the same content.
    ExportReportPdf(WithExtension(choice->path, QStringLiteral("pdf")), Report());
  });
}

void TForm1::AboutClick() {
  // All four values go in through one arg() call, which replaces the markers in a single pass: a
  // "%1" inside the folder's path stays as it is. The path is looked up anew each time the box
  // opens.
  const QString text =
      QStringLiteral(
          "%1\nVersion %2\n\nLicence: %3\n\nThe furnace data file input.dat is read "
          "at start-up from the working folder, else from the folder installed with "
          "the program; here:\n%4")
          .arg(QString::fromUtf8(kProgramTitle), QStringLiteral(CZ_VERSION),
               QString::fromUtf8(kLicenceText),
               QDir::toNativeSeparators(QFileInfo(StartupDataFile()).absoluteFilePath()));
  desktop_.ShowAbout(this, QStringLiteral("About ") + QString::fromUtf8(kProgramTitle), text);
}

}  // namespace cz
