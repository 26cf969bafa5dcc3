#include "app/welkora1.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <new>
#include <utility>

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QResizeEvent>
#include <QSettings>
#include <QStatusBar>
#include <QStringList>
#include <QTimer>

#include "app/impossible_data_text.h"
#include "app/insight/run_insight.h"
#include "app/layout_rules.h"
#include "app/printing/window_printing.h"
#include "app/progres.h"
#include "app/recent_files.h"
#include "app/regional_settings.h"
#include "app/screen_fit.h"
#include "app/startup_data_file.h"
#include "app/warnings_list.h"
#include "data/calc_state.h"
#include "data/data_file.h"
#include "platform/date_time.h"
#include "platform/errors.h"
#include "run/failure_text.h"

namespace cz {
namespace {

constexpr QSize kClientSize(1300, 760);
// Below this the drawing area would shrink towards nothing (its margins are 500 and 150).
constexpr QSize kMinimumSize(600, 300);
constexpr int kStatusBarHeight = 19;
constexpr int kTimerInterval = 1000;  // ms
constexpr double kIdleDays = 1.0;     // the program closes itself a day after the last load
constexpr const char* kGeometryKey = "mainWindow/geometry";
constexpr int kWarningsGap = 6;         // px between the results text and the warnings list
constexpr int kWarningsMinHeight = 40;  // px

// The title after a failed load: the state holds part of that file, so no date is claimed.
QString FailedLoadTitle(const QString& path) {
  return QStringLiteral("Cohesive zone and coke layers situation - %1 not loaded (load failed)")
      .arg(QFileInfo(path).fileName());
}

// Sizeable, with the system menu and the minimise button but no maximise button.
constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

// "MS Sans Serif" 8 pt, a character height of 11 pixels; the nearest sans serif font when the
// system has no such font.
QFont DesignFont() {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}

// "Cannot read file NAME:\nText." with the value being read, when the reading got that far.
QString FileErrorText(const QString& path, const std::exception_ptr& error) {
  const QString text = QString::fromStdString(DescribeFailure(error).text);
  return QStringLiteral("Cannot read file %1:\n%2.").arg(QDir::toNativeSeparators(path), text);
}

}  // namespace

double SystemClock() { return ToDateTime(std::chrono::system_clock::now()); }

TForm1::TForm1(Desktop& desktop, Clock clock, QWidget* parent)
    : QMainWindow(parent, kWindowFlags),
      desktop_(desktop),
      clock_(std::move(clock)),
      settings_(OpenProgramSettings()),
      recent_files_(std::make_unique<RecentFiles>(*settings_)) {
  SetUpWindow();
  CreateControls();
  CreateMenu();
  CreateStatusBar();
  CreateTimer();
  resize(kClientSize + QSize(0, menuBar()->sizeHint().height()));
  move(0, 0);
  RestoreWindowGeometry();
  FitOnScreen(*this);
  FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::SetUpWindow() {
  setWindowTitle(QString::fromUtf8(kDesignTitle));
  setFont(DesignFont());
  setMinimumSize(kMinimumSize);
  OpenDialog1 = {QStringLiteral("Choose data file..."), QStringLiteral(" (*.pzd)")};
}

void TForm1::CreateControls() {
  auto* client = new QWidget(this);
  setCentralWidget(client);

  Image1 = new QLabel(client);
  Image1->setGeometry(409, 23, 271, 357);
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  picture_ = std::make_unique<PictureView>(*Image1);

  Label1 = new QLabel(QStringLiteral("Results:"), client);
  Label1->move(100, 4);
  Label1->adjustSize();
  Label1->hide();

  Memo1 = new QPlainTextEdit(client);
  Memo1->setGeometry(18, 23, 226, 193);
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->hide();

  Warnings1 = new WarningsList(client);

  Button1 = new QPushButton(QStringLiteral("&Run"), client);
  Button1->setGeometry(34, 259, 75, 25);
  Button1->hide();
  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
}

// View > "Ring details..." and "Compare with...": the second run is chosen in the open dialog,
// and its zone is the window's "comparison" overlay, over the design's picture.
void TForm1::CreateRunInsight() {
  RunInsight::Hooks hooks;
  hooks.choose_file = [this] {
    return desktop_.ChooseFile(
        this, OpenDialog1, QFile::decodeName(QByteArray::fromStdString(state().data_file_name)));
  };
  hooks.set_overlay = [this](PictureOverlay overlay, const QString& other_run) {
    picture_->SetOtherRun(other_run);
    picture_->SetPictureOverlay(QStringLiteral("comparison"), std::move(overlay));
  };
  hooks.show_error = [this](const QString& text) { ShowErrorBox(text); };
  hooks.history = [this](double data_date) { return ArchiveHistory(data_date); };
  insight_ = new RunInsight(*this, std::move(hooks));
}

void TForm1::CreateStatusBar() {
  StatusBar1 = statusBar();
  StatusBar1->setFixedHeight(kStatusBarHeight);
  StatusBar1->addWidget(new QLabel(QString::fromUtf8(kMakerLine)), 1);
}

void TForm1::CreateTimer() {
  Timer1 = new QTimer(this);
  Timer1->setInterval(kTimerInterval);
  connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
  Timer1->start();
}

void TForm1::AttachProgressWindow(TForm2& form2) { form2_ = &form2; }

// The size and place of the last session, when there was one.
void TForm1::RestoreWindowGeometry() {
  const QByteArray geometry = settings_->value(QString::fromLatin1(kGeometryKey)).toByteArray();
  if (!geometry.isEmpty()) restoreGeometry(geometry);
}

// Start-up: the furnace data of input.dat, the title with their date, the empty section.
void TForm1::FormCreate() {
  state().last_load_time = clock_();
  const QString data_file = StartupDataFile();
  LoadedDataFile loaded;
  try {
    loaded = ReadStartupDataFile(QFile::encodeName(data_file).toStdString(),
                                 MonthNamesOf(QLocale::system()));
    setWindowTitle(QString::fromStdString(loaded.title));
  } catch (...) {
    // Started without data: design title, no drawing, no Run button; the menu still loads.
    ShowErrorBox(FileErrorText(data_file, std::current_exception()));
    return;
  }
  RunGuarded([this] {
    DrawEmptySection();
    Button1->show();
  });
  WarnAboutTheRead(loaded);
}

void TForm1::Wczytaj1Click() {
  const std::optional<QString> chosen = desktop_.ChooseFile(
      this, OpenDialog1, QFile::decodeName(QByteArray::fromStdString(state().data_file_name)));
  if (chosen) LoadChosenFile(*chosen);
}

bool TForm1::LoadChosenFile(const QString& path) {
  state().last_load_time = clock_();
  const QString full_path = QFileInfo(path).absoluteFilePath();
  read_warning_.clear();
  LoadedDataFile loaded;
  try {
    loaded = LoadProbeDataFile(QFile::encodeName(full_path).toStdString());
    setWindowTitle(QFile::decodeName(QByteArray::fromStdString(loaded.title)));
  } catch (...) {
    // The values read before the failure are stored over the previous file's: a mix that no
    // run may start from, under no file's date. A successful load brings Run back.
    Button1->hide();
    setWindowTitle(FailedLoadTitle(full_path));
    ShowErrorBox(FileErrorText(full_path, std::current_exception()));
    return false;
  }
  // The run of the new file starts its calculated fields from the fresh state the command line
  // starts each file from: what the previous file's run left (the values its protected
  // statements, the flame temperature's search and the fit would otherwise keep) never reaches
  // it. A failed load leaves them, with the picture and the details of the last run.
  ResetCalculatedFields();
  recent_files_->Add(full_path);
  RefreshRecentFilesMenu();
  Button1->show();
  Memo1->hide();
  Label1->hide();
  insight_->Forget();
  RefreshChargingWindow();
  WarnAboutTheRead(loaded);
  return true;
}

void TForm1::WarnAboutTheRead(const LoadedDataFile& loaded) {
  read_warning_ = loaded.CutShort() ? CutShortText(loaded.values_read) : std::string();
  if (!read_warning_.empty()) ShowWarning(kWarningTitle, read_warning_);
}

void TForm1::Button1Click() {
  if (Running()) return;
  Warnings1->StartRun();
  // A file cut short heads the run's warnings, as it heads them on the command line.
  if (!read_warning_.empty()) ListWarning(kWarningTitle, read_warning_, 0);
  LayOutWarningsList();
  const bool completed = RunOnCalculationThread([](RunView& view) { RunSequence(view); });
  if (completed) {
    const QString file = QFile::decodeName(QByteArray::fromStdString(state().data_file_name));
    // The start-up read of input.dat names no file in the state; its windows still say what ran.
    const QString name = file.isEmpty() ? QStringLiteral("input.dat") : QFileInfo(file).fileName();
    insight_->RunCompleted(state(), name);
    RefreshChargingWindow();
  }
}

void TForm1::Button4Click() {
  if (Running()) return;
  RunOnCalculationThread([](RunView& view) { CokeWindowStep(view); });
}

bool TForm1::RunOnCalculationThread(const std::function<void(RunView&)>& step) {
  EnableStateCommands(false);
  bool completed = false;
  RunGuarded(
      [this, &step, &completed] {
        MarshalledRunView view(calculation_, *this, *picture_);
        calculation_.Run([&] { step(view); });
        completed = true;
      },
      /*is_run=*/true);
  EnableStateCommands(true);
  return completed;
}

// While a run computes, nothing may load, print or export the state it is changing.
void TForm1::EnableStateCommands(bool enabled) {
  for (QAction* action : {Wczytaj1, Drukuj1, PrintReport1, ExportPicture1, ExportResults1}) {
    if (action != nullptr) action->setEnabled(enabled);
  }
  if (RecentFiles1 != nullptr) RecentFiles1->setEnabled(enabled);
}

void TForm1::Drukuj1Click() {
  QPrinter printer(QPrinter::HighResolution);
  const QPixmap window = ClientAreaImage();
  printer.setPageOrientation(BestOrientation(window.size()));  // the user may still change it
  if (!desktop_.SetUpPrinter(this, printer)) return;
  RunGuarded([&printer, &window] { PrintOnOnePage(window, printer); });
}

void TForm1::Koniec1Click() { close(); }

void TForm1::Timer1Timer() {
  if (clock_() > state().last_load_time + kIdleDays) close();
}

// Closing the main window (Exit, the idle close, the title bar) ends the program with every
// window of it: the archive window is a top-level window of its own and would keep it running.
void TForm1::closeEvent(QCloseEvent* event) {
  closed_ = true;
  settings_->setValue(QString::fromLatin1(kGeometryKey), saveGeometry());
  QMainWindow::closeEvent(event);
  CloseOtherWindows();
  desktop_.EndProgram(0);
}

// A new size: the results text and the drawing area laid out by the window's rules for it, and
// the picture shown drawn again at the new size from what it was drawn from; nothing is
// computed again.
void TForm1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  LayOutForOuterSize();
}

// The window manager frames the window after it is shown, and moves it as it does: from then on
// the outer size holds the frame, and the controls are laid out for it (the picture otherwise
// grows by the title bar's height when the first run ends).
void TForm1::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  if (OuterSize() != laid_out_for_) LayOutForOuterSize();
}

void TForm1::LayOutForOuterSize() {
  laid_out_for_ = OuterSize();
  if (Memo1->isVisible()) {
    Memo1->setGeometry(LaidOutResultsText(Memo1->geometry(), OuterSize()));
  }
  LayOutWarningsList();
  if (!picture_->showing()) return;
  const QRect area = LaidOutDrawingArea(Image1->geometry(), OuterSize());
  if (area == Image1->geometry() && picture_->DesignPicture().size() == area.size()) return;
  RunGuarded([this] { picture_->Show(picture_->RedrawPicture(LayOutDrawingArea())); });
}

QPixmap TForm1::ClientAreaImage() {
  const int top = centralWidget()->y();
  return grab(QRect(0, top, width(), height() - top));
}

// --- RunView ---

void TForm1::ShowWarning(const std::string& title, const std::string& text) {
  ShowPointWarning(title, text, 0);
}

void TForm1::ShowPointWarning(const std::string& title, const std::string& text, int point) {
  // The idle close can come while a box of a run is open: the rest of the run is abandoned
  // rather than opening further boxes over a closed window.
  if (closed_) throw ProgramEnd(0);
  const std::string shown = DesktopWarningText(text);
  ListWarning(title, shown, point);
  ShowWarningBox(QString::fromStdString(title), QString::fromStdString(shown),
                 /*ends_the_run=*/text == kImpossibleProbeDataText);
}

// A warning of a run that goes on: in the list only once the user asked for that; with the
// offer to ask for it when the run was opened from the archive, whose files are gone through
// one after another. The box of a run that ends is always shown.
void TForm1::ShowWarningBox(const QString& title, const QString& text, bool ends_the_run) {
  const bool shown = ends_the_run || !WarningsInListOnly1->isChecked();
  // The box waits over the window as the run has left it (the legend of the state kept, the
  // warning just listed). A run's box opens inside the call the calculation thread posted, and
  // the paints asked for before that call are delivered only once something wakes the event
  // loop again: the box's own events may come first. So the window is painted now.
  if (shown) repaint();
  if (ends_the_run) {
    desktop_.ShowWarning(this, title, text);
  } else if (WarningsInListOnly1->isChecked()) {
    return;
  } else if (run_from_archive_) {
    const bool ticked = desktop_.ShowWarningWithOffer(
        this, title, text, QStringLiteral("Show the boxes of later runs in the list only"));
    if (ticked) WarningsInListOnly1->setChecked(true);
  } else {
    desktop_.ShowWarning(this, title, text);
  }
}

void TForm1::ListWarning(const std::string& title, const std::string& text, int point) {
  Warnings1->Add(clock_(), QString::fromStdString(title), QString::fromStdString(text), point);
  LayOutWarningsList();
}

QStringList TForm1::WarningLines() const { return Warnings1->Lines(); }

// The core asks for the end of the program only on impossible probe data: here that ends the
// file's run (its box has said so), which RunGuarded then leaves as a failed run. Exit and the
// idle close end the program through closeEvent.
void TForm1::EndProgram(int) {}

void TForm1::SetProgress(int position) {
  if (form2_ != nullptr) form2_->SetPosition(position);
}

void TForm1::HideRunButton() { Button1->hide(); }

void TForm1::ShowProgressWindow() {
  if (form2_ != nullptr) form2_->ShowNonModal();
}

void TForm1::HideProgressWindow() {
  if (form2_ != nullptr) form2_->hide();
}

QSize TForm1::LayOutDrawingArea() {
  Image1->setGeometry(LaidOutDrawingArea(Image1->geometry(), OuterSize()));
  return Image1->size();
}

void TForm1::ShowPicture(const QImage& picture) { picture_->Show(picture); }

void TForm1::ShowResultsText() {
  Memo1->show();
  Memo1->setGeometry(LaidOutResultsText(Memo1->geometry(), OuterSize()));
  Memo1->clear();
  Label1->show();
  LayOutWarningsList();
}

void TForm1::ShowReport(const std::vector<std::string>& lines) {
  QStringList text;
  text.reserve(static_cast<qsizetype>(lines.size()));
  for (const std::string& line : lines) text.append(QString::fromStdString(line));
  Memo1->appendPlainText(text.join(QLatin1Char('\n')));
  Memo1->moveCursor(QTextCursor::Start);  // the report is read from its top
}

std::string TForm1::Title() const { return windowTitle().toStdString(); }

NumberFormat TForm1::Format() const { return NumberFormatOf(QLocale::system()); }

// --- helpers ---

// The window's outer size, frame included (no frame is known before a window manager has
// framed the window: the window's own size then).
QSize TForm1::OuterSize() const { return frameGeometry().size(); }

// Below the results text, as wide as the results text's rule makes it, down to the status bar.
void TForm1::LayOutWarningsList() {
  const QRect results = LaidOutResultsText(Memo1->geometry(), OuterSize());
  const int top = results.bottom() + 1 + kWarningsGap;
  const int bottom = centralWidget()->height() - StatusBar1->height() - kWarningsGap;
  Warnings1->setGeometry(results.left(), top, results.width(),
                         std::max(kWarningsMinHeight, bottom - top));
}

// A new picture of the drawing area's size with the empty furnace section.
void TForm1::DrawEmptySection() { picture_->ShowEmptySection(LayOutDrawingArea()); }

void TForm1::ShowErrorBox(const QString& text) {
  if (!closed_) desktop_.ShowError(this, text);
}

void TForm1::RunGuarded(const std::function<void()>& command, bool is_run) {
  try {
    command();
  } catch (...) {
    const FailureReport failure = DescribeCurrentFailure();
    switch (failure.kind) {
      case FailureReport::Kind::kProgramEnded:
        // The program is ending, or the file's probe data were impossible: the box of the run
        // has been shown, and the run stays failed until the next load.
        break;
      case FailureReport::Kind::kBoundReached:
        if (!closed_) {
          if (is_run) ListWarning(kWarningTitle, failure.text, 0);
          desktop_.ShowWarning(this, QString::fromUtf8(kWarningTitle),
                               QString::fromStdString(failure.text));
        }
        break;
      case FailureReport::Kind::kError:
        if (is_run && !closed_) ListWarning("Error:", failure.text + " (the run was abandoned)", 0);
        ShowErrorBox(QString::fromStdString(failure.text));
        break;
    }
  }
}

}  // namespace cz
