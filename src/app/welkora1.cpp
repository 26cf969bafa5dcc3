#include "app/welkora1.h"

#include <chrono>
#include <exception>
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
#include <QStatusBar>
#include <QStringList>
#include <QTimer>

#include "app/layout_rules.h"
#include "app/run_insight.h"
#include "app/progres.h"
#include "app/regional_settings.h"
#include "app/startup_data_file.h"
#include "app/window_printing.h"
#include "data/calc_state.h"
#include "data/data_file.h"
#include "draw/rysunek.h"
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
    : QMainWindow(parent, kWindowFlags), desktop_(desktop), clock_(std::move(clock)) {
  SetUpWindow();
  CreateControls();
  CreateMenu();
  CreateStatusBar();
  CreateTimer();
  resize(kClientSize + QSize(0, menuBar()->sizeHint().height()));
  move(0, 0);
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

  Button1 = new QPushButton(QStringLiteral("&Run"), client);
  Button1->setGeometry(34, 259, 75, 25);
  Button1->hide();
  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
}

void TForm1::CreateMenu() {
  Dane1 = menuBar()->addMenu(QStringLiteral("&File"));

  Wczytaj1 = Dane1->addAction(QStringLiteral("&Input data file..."));
  Wczytaj1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
  connect(Wczytaj1, &QAction::triggered, this, &TForm1::Wczytaj1Click);

  Drukuj1 = Dane1->addAction(QStringLiteral("&Print..."));
  Drukuj1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  connect(Drukuj1, &QAction::triggered, this, &TForm1::Drukuj1Click);

  Koniec1 = Dane1->addAction(QStringLiteral("&Exit"));
  Koniec1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
  connect(Koniec1, &QAction::triggered, this, &TForm1::Koniec1Click);
  CreateArchiveCommand();
  CreateRunInsight();
}

// View > "Ring details..." and "Compare with...": the second run is chosen in the open dialog,
// and its overlay replaces the drawing area's picture without touching the design's picture.
void TForm1::CreateRunInsight() {
  RunInsight::Hooks hooks;
  hooks.choose_file = [this] {
    return desktop_.ChooseFile(this, OpenDialog1,
                               QFile::decodeName(QByteArray::fromStdString(state().data_file_name)));
  };
  hooks.show_image = [this](const QImage& image) {
    Image1->setPixmap(QPixmap::fromImage(image));
    Image1->repaint();
  };
  hooks.show_error = [this](const QString& text) { ShowErrorBox(text); };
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

// Start-up: the furnace data of input.dat, the title with their date, the empty section.
void TForm1::FormCreate() {
  state().last_load_time = clock_();
  const QString data_file = StartupDataFile();
  try {
    setWindowTitle(QString::fromStdString(ReadStartupDataFile(
        QFile::encodeName(data_file).toStdString(), MonthNamesOf(QLocale::system()))));
  } catch (...) {
    // Started without data: design title, no drawing, no Run button; the menu still loads.
    ShowErrorBox(FileErrorText(data_file, std::current_exception()));
    return;
  }
  RunGuarded([this] {
    DrawEmptySection();
    Button1->show();
  });
}

void TForm1::Wczytaj1Click() {
  const std::optional<QString> chosen = desktop_.ChooseFile(
      this, OpenDialog1, QFile::decodeName(QByteArray::fromStdString(state().data_file_name)));
  if (chosen) LoadChosenFile(*chosen);
}

bool TForm1::LoadChosenFile(const QString& path) {
  state().last_load_time = clock_();
  const QString full_path = QFileInfo(path).absoluteFilePath();
  try {
    const std::string title = LoadProbeDataFile(QFile::encodeName(full_path).toStdString());
    setWindowTitle(QFile::decodeName(QByteArray::fromStdString(title)));
  } catch (...) {
    ShowErrorBox(FileErrorText(full_path, std::current_exception()));
    return false;
  }
  Button1->show();
  Memo1->hide();
  Label1->hide();
  insight_->Forget();
  return true;
}

void TForm1::Button1Click() {
  RunGuarded([this] {
    RunSequence(*this);
    const QString file = QFile::decodeName(QByteArray::fromStdString(state().data_file_name));
    insight_->RunCompleted(state(), QFileInfo(file).fileName());
  });
}

void TForm1::Button4Click() {
  RunGuarded([this] { CokeWindowStep(*this); });
}

void TForm1::Drukuj1Click() {
  QPrinter printer(QPrinter::HighResolution);
  if (!desktop_.SetUpPrinter(this, printer)) return;
  RunGuarded([this, &printer] { PrintOnOnePage(ClientAreaImage(), printer); });
}

void TForm1::Koniec1Click() { close(); }

void TForm1::Timer1Timer() {
  if (clock_() > state().last_load_time + kIdleDays) close();
}

void TForm1::closeEvent(QCloseEvent* event) {
  closed_ = true;
  QMainWindow::closeEvent(event);
}

QPixmap TForm1::ClientAreaImage() {
  const int top = centralWidget()->y();
  return grab(QRect(0, top, width(), height() - top));
}

// --- RunView ---

void TForm1::ShowWarning(const std::string& title, const std::string& text) {
  // The idle close can come while a box of a run is open: the rest of the run is abandoned
  // rather than opening further boxes over a closed window.
  if (closed_) throw ProgramEnd(0);
  desktop_.ShowWarning(this, QString::fromStdString(title), QString::fromStdString(text));
}

void TForm1::EndProgram(int exit_code) { desktop_.EndProgram(exit_code); }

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

void TForm1::ShowPicture(const QImage& picture) {
  Image1->setPixmap(QPixmap::fromImage(picture));
  Image1->repaint();
  if (insight_ != nullptr) insight_->PictureShown(picture);
}

void TForm1::ShowResultsText() {
  Memo1->show();
  Memo1->setGeometry(LaidOutResultsText(Memo1->geometry(), OuterSize()));
  Memo1->clear();
  Label1->show();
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

// A new picture of the drawing area's size with the empty furnace section.
void TForm1::DrawEmptySection() {
  QImage picture(LayOutDrawingArea(), QImage::Format_RGB32);
  picture.fill(Qt::white);
  {
    piec drawing(picture);
    drawing.RysujOkno();
    drawing.RysujPiec();
  }  // freeing the drawing completes the picture
  ShowPicture(picture);
}

void TForm1::ShowErrorBox(const QString& text) {
  if (!closed_) desktop_.ShowError(this, text);
}

void TForm1::RunGuarded(const std::function<void()>& command) {
  try {
    command();
  } catch (...) {
    const FailureReport failure = DescribeCurrentFailure();
    switch (failure.kind) {
      case FailureReport::Kind::kProgramEnded:
        break;  // the program is ending; nothing more is shown
      case FailureReport::Kind::kBoundReached:
        if (!closed_) {
          desktop_.ShowWarning(this, QString::fromUtf8(kWarningTitle),
                               QString::fromStdString(failure.text));
        }
        break;
      case FailureReport::Kind::kError:
        ShowErrorBox(QString::fromStdString(failure.text));
        break;
    }
  }
}

}  // namespace cz
