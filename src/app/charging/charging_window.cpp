/*
 * Runs the charging simulation again after every edit and shows the outcome as a section picture,
 * tables, charts and a status line. The path is the same for each change: Recompute reads the
 * editor, simulates, and calls ShowResult and then ShowComparison. programme_ and result_ belong
 * together, the programme last simulated and its result, and the exports draw on them rather than
 * on the editor. An optional run supplies figures to set beside the simulated ones, and an
 * optional second programme B is simulated with the same furnace. File actions report failures
 * through desktop_, recomputation through the status line.
 */
#include "app/charging/charging_window.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <cmath>

#include "app/charging/charging_expected_direction.h"
#include "app/charging/charging_programme_editor.h"
#include "app/desktop.h"
#include "app/startup_data_file.h"
#include "charging/expected_direction.h"
#include "charging/furnace_inputs.h"
#include "charging/number_text.h"
#include "charging/profile_calibration.h"
#include "charging/programme_file.h"
#include "draw/charging_picture.h"
#include "export/format_choice.h"
#include "export/picture_files.h"
#include "export/text_lines.h"
#include "export/whole_file.h"
#include "export/write_failure.h"

namespace cz {
namespace {

using charging::ChargingResult;
using charging::kRings;

constexpr const char* kSampleName = "charging-programme.txt";
// Used for the pictures of A and of B, so that the two sections stand side by side at one scale of
// picture.
const QSize kPictureSize(640, 470);
const QString kProgrammeFilter = QStringLiteral("Charging programmes (*.txt);;All files (*)");

QString Number(double value, int decimals) {
  return QString::fromStdString(charging::Fixed(value, decimals));
}

QTableWidget* NewTable(int columns, const QStringList& headers, QWidget* parent) {
  auto* table = new QTableWidget(0, columns, parent);
  table->setHorizontalHeaderLabels(headers);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->verticalHeader()->hide();
  table->verticalHeader()->setDefaultSectionSize(20);
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  return table;
}

// The row must exist. Fresh items replace the old ones, which the table deletes; the texts follow
// the order of the column headers.
void SetCells(QTableWidget& table, int row, const QStringList& texts) {
  for (int c = 0; c < texts.size(); ++c) {
    auto* item = new QTableWidgetItem(texts[c]);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table.setItem(row, c, item);
  }
}

// A bar chart over the eight rings, one bar set per series.
void FillRingChart(QChartView& view, const QString& title, const QString& axis,
                   const std::vector<std::pair<QString, std::array<double, kRings>>>& series) {
  // A new chart is built for each call instead of updating the old one, so no series or axis of
  // the previous result can linger.
  auto* chart = new QChart;
  chart->setTitle(title);
  auto* bars = new QBarSeries;
  double top = 0.0;
  for (const auto& [name, values] : series) {
    auto* set = new QBarSet(name);
    for (const double v : values) {
      *set << (std::isfinite(v) ? v : 0.0);
      // A value that is not finite gets a bar of height 0, which keeps the later bars over their
      // own rings, and it does not count towards the axis height.
      if (std::isfinite(v)) top = std::max(top, v);
    }
    bars->append(set);
  }
  chart->addSeries(bars);
  auto* rings = new QBarCategoryAxis;
  for (int k = 1; k <= kRings; ++k) rings->append(QString::number(k));
  rings->setTitleText(QStringLiteral("Ring (1 the axis)"));
  chart->addAxis(rings, Qt::AlignBottom);
  // An axis can be attached to a series after both have been added to the chart, hence the order
  // of these calls.
  bars->attachAxis(rings);
  auto* values = new QValueAxis;
  // Ten per cent of headroom above the tallest bar: a maximum of 3.0 gives an axis to 3.3. With
  // nothing above zero the axis runs to 1, since a range from 0 to 0 could not be drawn.
  values->setRange(0.0, top > 0.0 ? top * 1.1 : 1.0);
  values->setTitleText(axis);
  chart->addAxis(values, Qt::AlignLeft);
  bars->attachAxis(values);
  chart->legend()->setAlignment(Qt::AlignBottom);
  // setChart hands the previous chart back to the caller's ownership, so it is fetched first and
  // deleted after the exchange.
  QChart* old = view.chart();
  view.setChart(chart);
  delete old;
}

}  // namespace

charging::Programme ExampleProgramme(QString& name) {
  // The working folder goes before the installed data. A sample that does not read in the first
  // folder sends the loop on to the second, and the built-in example serves when neither yields a
  // programme. `name` receives the path used or the words for the built-in example.
  for (const QString& folder : {QDir::currentPath(), InstalledDataFolder()}) {
    const QString path = QDir(folder).filePath(QString::fromLatin1(kSampleName));
    if (!QFile::exists(path)) continue;
    try {
      charging::Programme programme =
          charging::ReadProgrammeFile(QFile::encodeName(path).toStdString());
      name = path;
      return programme;
    } catch (const charging::ProgrammeError&) {
      // An edited sample that no longer reads: the built-in example instead.
    }
  }
  name = QStringLiteral("built-in example");
  return charging::DefaultProgramme();
}

ChargingWindow::ChargingWindow(Desktop& desktop, QWidget* parent)
    : QWidget(parent, Qt::Window), desktop_(desktop) {
  setWindowTitle(QStringLiteral("Charging simulation"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(NewButtons());
  auto* splitter = new QSplitter(Qt::Horizontal, this);
  auto* scroll = new QScrollArea(splitter);
  editor_ = new ChargingProgrammeEditor(scroll);
  scroll->setWidget(editor_);
  scroll->setWidgetResizable(true);
  scroll->setMinimumWidth(520);
  splitter->addWidget(scroll);
  splitter->addWidget(NewResults());
  // Extra width goes to the results, at index 1, and not to the editor.
  splitter->setStretchFactor(1, 1);
  layout->addWidget(splitter, 1);
  status_ = new QLabel(this);
  status_->setWordWrap(true);
  layout->addWidget(status_);
  // Connected after the status line and the results exist, because Recompute writes to them.
  connect(editor_, &ChargingProgrammeEditor::Edited, this, &ChargingWindow::Recompute);
  resize(1500, 980);
}

QWidget* ChargingWindow::NewButtons() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  // Each handler takes no arguments and asks for a path before it calls the public method that
  // does the work, so that method can also be called with a path directly.
  const std::pair<QString, void (ChargingWindow::*)()> buttons[] = {
      {QStringLiteral("&Open..."), &ChargingWindow::OpenClick},
      {QStringLiteral("&Save..."), &ChargingWindow::SaveClick},
      {QStringLiteral("&Compare programmes..."), &ChargingWindow::CompareClick},
      {QStringLiteral("&Fit to profile..."), &ChargingWindow::FitClick},
      {QStringLiteral("Export &picture..."), &ChargingWindow::ExportPictureClick},
      {QStringLiteral("Export &table..."), &ChargingWindow::ExportTableClick},
  };
  for (const auto& [text, handler] : buttons) {
    auto* button = new QPushButton(text, row);
    connect(button, &QPushButton::clicked, this, handler);
    layout->addWidget(button);
  }
  layout->addStretch(1);
  return row;
}

QWidget* ChargingWindow::NewResults() {
  auto* results = new QWidget(this);
  auto* layout = new QVBoxLayout(results);
  auto* pictures = new QHBoxLayout;
  picture_ = new QLabel(results);
  picture_->setMinimumSize(kPictureSize);
  // Has no minimum size, unlike the picture of A, so it claims hardly any room until a programme B
  // is drawn.
  comparison_picture_ = new QLabel(results);
  pictures->addWidget(picture_);
  pictures->addWidget(comparison_picture_);
  pictures->addStretch(1);
  layout->addLayout(pictures);
  agreement_ = new QLabel(results);
  agreement_->setWordWrap(true);
  expected_direction_ = new QLabel(results);
  expected_direction_->setWordWrap(true);
  layout->addWidget(agreement_);
  layout->addWidget(expected_direction_);
  tabs_ = new QTabWidget(results);
  // The nine headers stand in the order in which ShowResult lists its texts; change both together.
  rings_ = NewTable(
      9,
      {QStringLiteral("Ring"), QStringLiteral("Coke layer, m"), QStringLiteral("Ore layer, m"),
       QStringLiteral("O/C simulated"), QStringLiteral("O/C of the run"),
       QStringLiteral("Coke share"), QStringLiteral("Probe gas, degC"),
       QStringLiteral("CO utilisation"), QStringLiteral("Outer radius, m")},
      tabs_);
  tabs_->addTab(rings_, QStringLiteral("&Rings"));
  auto* charts = new QWidget(tabs_);
  auto* charts_layout = new QHBoxLayout(charts);
  ratio_chart_ = new QChartView(charts);
  share_chart_ = new QChartView(charts);
  charts_layout->addWidget(ratio_chart_);
  charts_layout->addWidget(share_chart_);
  tabs_->addTab(charts, QStringLiteral("C&harts"));
  // These seven headers are matched by position in ShowResult as well, which also relies on every
  // cell of a row being filled.
  positions_ =
      NewTable(7,
               {QStringLiteral("Batch"), QStringLiteral("Material"), QStringLiteral("Angle, deg"),
                QStringLiteral("Rotations"), QStringLiteral("Tip speed, m/s"),
                QStringLiteral("Falling radius, m"), QStringLiteral("Wall impact")},
               tabs_);
  tabs_->addTab(positions_, QStringLiteral("Po&sitions"));
  auto* comparison = new QWidget(tabs_);
  auto* comparison_layout = new QVBoxLayout(comparison);
  comparison_heading_ = new QLabel(
      QStringLiteral("Compare programmes... sets a second programme beside this one."), comparison);
  comparison_ = NewTable(7,
                         {QStringLiteral("Ring"), QStringLiteral("O/C A"), QStringLiteral("O/C B"),
                          QStringLiteral("O/C B - A"), QStringLiteral("Coke share A"),
                          QStringLiteral("Coke share B"), QStringLiteral("Coke share B - A")},
                         comparison);
  comparison_heading_->setWordWrap(true);
  comparison_layout->addWidget(comparison_heading_);
  comparison_layout->addWidget(comparison_);
  // This is the fourth tab, index 3, which CompareWith selects by number; a tab inserted before it
  // would shift that index.
  tabs_->addTab(comparison, QStringLiteral("Com&parison"));
  layout->addWidget(tabs_, 1);
  return results;
}

// `loaded` supplies the furnace figures for the simulation, while the run is used for comparison
// and not for the calculation. The run is kept as a copy, so the caller's object need not outlive
// the call; nullptr drops the earlier one. The Recompute at the end also simulates B again with
// the new furnace.
void ChargingWindow::SetFurnace(const CalcState& loaded, const CalcState* completed_run) {
  furnace_ = charging::FurnaceFromState(loaded);
  if (completed_run != nullptr) {
    run_ = *completed_run;
  } else {
    run_.reset();
  }
  expected_direction_->setText(ExpectedDirectionText(completed_run));
  Recompute();
}

void ChargingWindow::SetProgramme(const charging::Programme& programme, const QString& name) {
  programme_name_ = name;
  setWindowTitle(QStringLiteral("Charging simulation - %1").arg(name));
  // A fit belongs to the programme it was made on: another programme starts without it.
  profile_.clear();
  fit_text_.clear();
  // The editor raises no Edited while it is being filled, so Recompute is called here explicitly.
  // The fit has to be cleared before that, because Recompute puts it into the status line and the
  // picture.
  editor_->SetProgramme(programme);
  Recompute();
}

// Writes into the window's own status line; desktop_.ShowError is the separate route for failed
// file actions.
void ChargingWindow::ShowError(const QString& text) {
  status_->setStyleSheet(QStringLiteral("color: #c00000"));
  status_->setText(text);
}

// The two kinds of failure end differently. A wrong cell leaves result_, programme_ and the tables
// as they were, so that half-finished typing does not blank the window. A programme that reads but
// cannot be simulated drops result_ and empties the tables.
void ChargingWindow::Recompute() {
  QString error;
  charging::Programme programme;
  if (!editor_->ReadProgramme(programme, error)) {
    ShowError(error + QStringLiteral(" - the results below are of the last valid programme."));
    return;
  }
  try {
    result_ = charging::SimulateCharging(programme, furnace_);
  } catch (const std::exception& failure) {
    result_.reset();
    ShowError(QString::fromStdString(failure.what()));
    ShowResult();
    return;
  }
  // Taken over after the simulation has succeeded, so whenever result_ is set, programme_ is the
  // programme it was computed from.
  programme_ = programme;
  // A path that strikes the wall is never clamped silently: the status line says so in red.
  QStringList impacts;
  for (const charging::PositionResult& p : result_->positions) {
    if (p.flight.wall_impact) {
      impacts << QStringLiteral("batch %1 at %2 deg (%3 m deep)")
                     .arg(QString::fromStdString(p.batch), Number(p.angle_deg, 1),
                          Number(p.flight.wall_impact_depth_m, 2));
    }
  }
  // The empty style also removes the red that an earlier error left behind.
  status_->setStyleSheet(impacts.isEmpty() ? QString() : QStringLiteral("color: #c00000"));
  QString text =
      result_->settled
          ? QStringLiteral("%1 charges to a steady burden surface.").arg(result_->charges)
          : QStringLiteral(
                "The burden surface did not settle within %1 charges; the "
                "last charge is shown.")
                .arg(charging::kMaxCharges);
  const std::vector<std::string> defaults = charging::DefaultedFigures(programme_);
  if (!defaults.empty()) {
    text += QStringLiteral(" %1 figures hold their defaults (plant value needed).")
                .arg(defaults.size());
  }
  // fit_text_ keeps the figures from the moment of the fit, while this rms is worked out afresh
  // from the current result. Editing an angle after a fit therefore shows at once whether the
  // shape agrees better or worse.
  if (!profile_.empty()) {
    text += QStringLiteral(" %1. With the angles above the rms of the shape is %2 m.")
                .arg(fit_text_, Number(charging::ProfileRms(*result_, profile_), 3));
  }
  if (!impacts.isEmpty()) {
    text += QStringLiteral(
                " Wall impact, the burden strikes the throat wall before the surface: "
                "%1; its heap is laid at the wall.")
                .arg(impacts.join(QStringLiteral(", ")));
  }
  status_->setText(text);
  // ShowResult goes first because it renews ring_comparison_, from which ShowComparison takes the
  // direction.
  ShowResult();
  ShowComparison();
}

void ChargingWindow::ShowResult() {
  // Dropping the rows deletes their items, and the tables are then built up again from nothing;
  // without a result they stay empty.
  rings_->setRowCount(0);
  positions_->setRowCount(0);
  if (!result_) {
    picture_->clear();
    agreement_->clear();
    return;
  }
  // Called without a run as well, with nullptr. The result is kept as a member because
  // ShowComparison and TableLines use it too.
  ring_comparison_ = charging::CompareWithRun(*result_, run_ ? &*run_ : nullptr);
  picture_->setPixmap(QPixmap::fromImage(SectionPicture(kPictureSize)));
  agreement_->setText(QString::fromStdString(ring_comparison_.sentence));
  rings_->setRowCount(kRings);
  for (int k = 0; k < kRings; ++k) {
    const charging::RingResult& r = result_->rings[static_cast<std::size_t>(k)];
    // The rings are stored from 0 and shown from 1: k = 0 is the ring at the axis, shown as ring
    // 1.
    const auto i = static_cast<std::size_t>(k);
    SetCells(*rings_, k,
             {QString::number(k + 1), Number(r.coke_layer_m, 3), Number(r.ore_layer_m, 3),
              Number(r.ore_coke_ratio, 2), Number(ring_comparison_.run_ore_coke_ratio[i], 2),
              Number(r.coke_share, 3), Number(ring_comparison_.probe_temp_c[i], 0),
              Number(ring_comparison_.co_utilisation[i], 3), Number(r.outer_radius_m, 3)});
  }
  for (const charging::PositionResult& p : result_->positions) {
    const int row = positions_->rowCount();
    positions_->insertRow(row);
    const charging::Flight& f = p.flight;
    SetCells(
        *positions_, row,
        {QString::fromStdString(p.batch),
         p.material == charging::Material::kCoke ? QStringLiteral("coke") : QStringLiteral("ore"),
         Number(p.angle_deg, 1), QString::number(p.rotations), Number(p.exit_speed_m_s, 2),
         Number(f.falling_radius_m, 3),
         f.wall_impact ? QStringLiteral("at %1 m depth").arg(Number(f.wall_impact_depth_m, 2))
                       : QStringLiteral("no")});
    // Colours the whole row, after SetCells, because the items must exist before their foreground
    // can be set.
    if (f.wall_impact) {
      for (int c = 0; c < positions_->columnCount(); ++c) {
        positions_->item(row, c)->setForeground(QColor(200, 0, 0));
      }
    }
  }
  std::array<double, kRings> ratio{}, share{};
  for (std::size_t k = 0; k < kRings; ++k) {
    ratio[k] = result_->rings[k].ore_coke_ratio;
    share[k] = result_->rings[k].coke_share;
  }
  FillRingChart(*ratio_chart_, QStringLiteral("Ore/coke ratio over the rings"),
                QStringLiteral("kg ore / kg coke"),
                {{QStringLiteral("simulated"), ratio},
                 {QStringLiteral("the run's"), ring_comparison_.run_ore_coke_ratio}});
  // The coke share beside the probes' CO utilisation: both fractions, the one the gas's path,
  // the other what the gas did on it (less coke where the gas is used more, when they agree).
  FillRingChart(*share_chart_, QStringLiteral("Coke share and the probes' CO utilisation"),
                QStringLiteral("fraction"),
                {{QStringLiteral("coke share, simulated"), share},
                 {QStringLiteral("CO utilisation, probes"), ring_comparison_.co_utilisation}});
}

// Runs at the end of each successful Recompute and after B is loaded. B is simulated anew each
// time, since the furnace may have changed in between. Without a B the heading keeps its
// introductory hint.
void ChargingWindow::ShowComparison() {
  comparison_->setRowCount(0);
  comparison_picture_->clear();
  if (!other_) return;
  try {
    other_result_ = charging::SimulateCharging(*other_, furnace_);
  } catch (const std::exception& failure) {
    // The empty result is also how CompareWith learns that B could be read but not simulated.
    other_result_.reset();
    comparison_heading_->setText(
        QStringLiteral("B (%1) cannot be simulated: %2").arg(other_name_, failure.what()));
    return;
  }
  QString heading = QStringLiteral("A: the edited programme (%1)\nB: %2 (right)")
                        .arg(programme_name_, other_name_);
  // The sentence on the direction needs a run to take it from and a result of A to measure the
  // move against.
  if (result_ && ring_comparison_.with_run) {
    heading += QLatin1Char('\n') + QString::fromStdString(charging::MoveAgainstDirection(
                                       ring_comparison_.direction, *result_, *other_result_));
  }
  comparison_heading_->setText(heading);
  comparison_picture_->setPixmap(
      QPixmap::fromImage(DrawChargingSection(*other_, *other_result_, kPictureSize)));
  // B's picture can stand alone, but the table needs both results.
  if (!result_) return;
  comparison_->setRowCount(kRings);
  for (std::size_t k = 0; k < kRings; ++k) {
    const charging::RingResult& a = result_->rings[k];
    const charging::RingResult& b = other_result_->rings[k];
    // The differences are B minus A, taken before rounding: an O/C of 4.0 in A and 4.3 in B gives
    // 0.3, so a positive figure means more ore per coke in that ring under B.
    SetCells(*comparison_, static_cast<int>(k),
             {QString::number(k + 1), Number(a.ore_coke_ratio, 2), Number(b.ore_coke_ratio, 2),
              Number(b.ore_coke_ratio - a.ore_coke_ratio, 2), Number(a.coke_share, 3),
              Number(b.coke_share, 3), Number(b.coke_share - a.coke_share, 3)});
  }
}

QImage ChargingWindow::SectionPicture(QSize size) const {
  // A null image when there is no result. The size is a parameter because the window and the PNG
  // export draw the same section at different sizes.
  if (!result_) return {};
  return DrawChargingSection(programme_, *result_, size, profile_);
}

// Written from the stored result, so while a cell in the editor is wrong the lines describe the
// last valid programme.
QStringList ChargingWindow::TableLines() const {
  QStringList lines;
  if (!result_) return lines;
  for (const std::string& line :
       charging::ChargingTableLines(programme_, *result_, ring_comparison_)) {
    lines << QString::fromStdString(line);
  }
  return lines;
}

bool ChargingWindow::OpenProgramme(const QString& path) {
  try {
    // The file is read before SetProgramme is entered, so a file that fails leaves the current
    // programme, its name and its fit untouched. The path becomes the programme's name.
    SetProgramme(charging::ReadProgrammeFile(QFile::encodeName(path).toStdString()), path);
    return true;
  } catch (const charging::ProgrammeError& error) {
    desktop_.ShowError(this, QString::fromStdString(error.what()));
    return false;
  }
}

// True means that B was both read and simulated. When the file does not read, the earlier B stays
// in place; when it reads but cannot be simulated, the reason stands in the comparison heading and
// no message box is raised here.
bool ChargingWindow::CompareWith(const QString& path) {
  try {
    other_ = charging::ReadProgrammeFile(QFile::encodeName(path).toStdString());
  } catch (const charging::ProgrammeError& error) {
    desktop_.ShowError(this, QString::fromStdString(error.what()));
    return false;
  }
  // Set before ShowComparison, which writes the name into the heading.
  other_name_ = path;
  ShowComparison();
  tabs_->setCurrentIndex(3);
  return other_result_.has_value();
}

// The fit starts from programme_, the last one simulated, and not from cells that do not read at
// the moment. Any failure leaves the editor and the earlier fit as they were, because the members
// are changed after the fitting has succeeded.
bool ChargingWindow::FitToProfile(const QString& path) {
  try {
    const auto points =
        charging::ReadProfileFile(QFile::encodeName(path).toStdString(), furnace_.wall_radius_m);
    QApplication::setOverrideCursor(Qt::WaitCursor);  // about a hundred simulations
    // The inner try restores the cursor on both ways out. On failure it does so before rethrowing,
    // so the error message below does not appear under a wait cursor.
    const charging::ProfileFit fit = [&] {
      try {
        charging::ProfileFit f = charging::FitReposeAngles(programme_, furnace_, points);
        QApplication::restoreOverrideCursor();
        return f;
      } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
      }
    }();
    charging::Programme fitted = programme_;
    // The fit yields one angle for each material, which is used both towards the axis and towards
    // the wall; separate angles entered before are replaced.
    fitted.coke.repose_inner_deg = fitted.coke.repose_outer_deg = fit.coke_repose_deg;
    fitted.ore.repose_inner_deg = fitted.ore.repose_outer_deg = fit.ore_repose_deg;
    profile_ = points;
    fit_text_ =
        QStringLiteral(
            "Measured profile %1 (%2 points, purple crosses): fitted coke %3 deg, ore "
            "%4 deg, rms of the shape %5 m before the fit, %6 m after; the profile lies "
            "%7 m %8 the simulated end of charge (the descent since, or the meter's "
            "zero)%9")
            .arg(path)
            .arg(points.size())
            .arg(Number(fit.coke_repose_deg, 1), Number(fit.ore_repose_deg, 1),
                 Number(fit.rms_before_m, 3), Number(fit.rms_after_m, 3),
                 Number(std::abs(fit.level_offset_m), 3),
                 fit.level_offset_m >= 0.0 ? QStringLiteral("below") : QStringLiteral("above"),
                 fit.at_range_edge
                     ? QStringLiteral("; an angle stands at the edge of 20 to 45 deg: "
                                      "the profile does not fix it")
                     : QString());
    // The editor is filled directly, because this window's SetProgramme would clear the profile
    // and the text just set. The boxes round the angles to one decimal, 33.47 to 33.5, and
    // Recompute reads them back from there, so the rms in the status line can differ slightly from
    // the one after the fit.
    editor_->SetProgramme(fitted);
    Recompute();
    return true;
  } catch (const std::exception& error) {
    desktop_.ShowError(this, QString::fromStdString(error.what()));
    return false;
  }
}

// Saves what the editor holds now, not programme_, so a wrong cell stops the saving before the
// file is touched. A programme that reads but cannot be simulated can still be saved.
bool ChargingWindow::SaveProgramme(const QString& path) {
  QString error;
  charging::Programme programme;
  if (!editor_->ReadProgramme(programme, error)) {
    desktop_.ShowError(this, error);
    return false;
  }
  const std::string why =
      SaveWholeFile(QFile::encodeName(path).toStdString(), charging::FormatProgramme(programme));
  // An empty string means success; otherwise it is the reason for the message. The name and the
  // title change after a successful write, so they do not point to a file that was not written.
  if (!why.empty()) {
    desktop_.ShowError(this, CannotWriteText(path, QString::fromStdString(why)));
    return false;
  }
  programme_name_ = path;
  setWindowTitle(QStringLiteral("Charging simulation - %1").arg(path));
  return true;
}

bool ChargingWindow::ExportPicture(const QString& path) {
  if (!result_) return false;
  try {
    // The section is drawn again at the larger size rather than enlarged from the window's pixmap,
    // so lines and text stay sharp.
    WritePngPicture(path, SectionPicture(QSize(1200, 880)));
    return true;
  } catch (const std::exception& error) {
    desktop_.ShowError(this, QString::fromStdString(error.what()));
    return false;
  }
}

bool ChargingWindow::ExportTable(const QString& path) {
  // With no result nothing is written and no message appears; false is the sole sign of it.
  if (!result_) return false;
  try {
    WriteTextLines(path, TableLines());
    return true;
  } catch (const std::exception& error) {
    desktop_.ShowError(this, QString::fromStdString(error.what()));
    return false;
  }
}

void ChargingWindow::OpenClick() {
  const auto path = desktop_.ChooseFile(
      this, {QStringLiteral("Open a charging programme"), kProgrammeFilter}, programme_name_);
  // No path means that the dialog was cancelled. The return value can be ignored, because
  // OpenProgramme reports its own failure; the other handlers work in the same way.
  if (path) OpenProgramme(*path);
}

void ChargingWindow::SaveClick() {
  const auto choice = desktop_.ChooseSaveFile(this, QStringLiteral("Save the charging programme"),
                                              {kProgrammeFilter}, programme_name_);
  if (choice) SaveProgramme(WithExtension(choice->path, QStringLiteral("txt")));
}

void ChargingWindow::CompareClick() {
  const auto path = desktop_.ChooseFile(
      this, {QStringLiteral("Compare with a charging programme"), kProgrammeFilter}, QString());
  if (path) CompareWith(*path);
}

void ChargingWindow::FitClick() {
  const auto path = desktop_.ChooseFile(
      this,
      {QStringLiteral("Open a measured burden profile"),
       QStringLiteral("Profiles, radius and depth in m (*.csv);;All files (*)")},
      QString());
  // The points are read against the furnace's current wall radius, so the furnace has to be set
  // before a profile is opened.
  if (path) FitToProfile(*path);
}

void ChargingWindow::ExportPictureClick() {
  const auto choice = desktop_.ChooseSaveFile(this, QStringLiteral("Export the section picture"),
                                              {QStringLiteral("PNG pictures (*.png)")},
                                              QStringLiteral("charging-section.png"));
  if (choice) ExportPicture(WithExtension(choice->path, QStringLiteral("png")));
}

void ChargingWindow::ExportTableClick() {
  const auto choice = desktop_.ChooseSaveFile(this, QStringLiteral("Export the rings' table"),
                                              {QStringLiteral("Text files (*.txt)")},
                                              QStringLiteral("charging-rings.txt"));
  if (choice) ExportTable(WithExtension(choice->path, QStringLiteral("txt")));
}

}  // namespace cz
