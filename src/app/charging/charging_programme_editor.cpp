/*
 * Builds the form in which a charging programme is edited, and translates between its widgets and
 * a Programme in both directions. A FigureBox binds each spin box to the struct member it edits,
 * so filling, reading and marking loop over one list. SetProgramme flattens the batches into table
 * rows; ReadProgramme checks the cells and groups the rows into batches again. Edited carries no
 * data, so its receiver calls ReadProgramme to learn the new state. While filling_ is set the
 * code's own changes stay silent, and a caller of SetProgramme must therefore react by itself.
 */
#include "app/charging/charging_programme_editor.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

namespace cz {
namespace {

using charging::Material;
using charging::Programme;

// Shared by the code that fills the table and the code that reads it; the header labels in the
// constructor must stand in the same order.
constexpr int kBatchColumn = 0, kMaterialColumn = 1, kAngleColumn = 2, kRotationsColumn = 3;

// ReadProgramme accepts exactly these two words in the material column, so a new wording here must
// be matched there.
QString MaterialText(Material m) {
  return m == Material::kCoke ? QStringLiteral("coke") : QStringLiteral("ore");
}

// A decimal with a point, as the programme file writes it.
bool DecimalCell(const QString& text, double& value) {
  bool ok = false;
  // QLocale may read a comma as a thousands separator, "1,234" as 1234, so the return below
  // refuses a comma outright. `value` is written even when the text is refused; use it after a
  // true result.
  value = QLocale::c().toDouble(text.trimmed(), &ok);
  return ok && !text.contains(QLatin1Char(','));
}

}  // namespace

ChargingProgrammeEditor::ChargingProgrammeEditor(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* figures = new QGroupBox(QStringLiteral("Chute, materials, stockline"), this);
  auto* form = new QFormLayout(figures);
  AddFigure(*form, QStringLiteral("length_m"), QStringLiteral("Chute length, m"),
            &Programme::chute_length_m, 0.5, 8.0, 2);
  AddFigure(*form, QStringLiteral("tilt_height_m"),
            QStringLiteral("Tilting point above the throat, m"), &Programme::tilt_height_m, 0.0,
            10.0, 2);
  AddFigure(*form, QStringLiteral("rotation_rpm"), QStringLiteral("Rotation, rpm"),
            &Programme::rotation_rpm, 0.0, 20.0, 1);
  AddFigure(*form, QStringLiteral("entry_speed_m_s"), QStringLiteral("Entry speed, m/s"),
            &Programme::entry_speed_m_s, 0.0, 20.0, 2);
  using charging::MaterialProperties;
  // The keys come out as "coke.friction", "ore.friction" and so on, the form by which Figure looks
  // them up.
  for (const Material m : {Material::kCoke, Material::kOre}) {
    const QString name = MaterialText(m);
    const QString title = m == Material::kCoke ? QStringLiteral("Coke") : QStringLiteral("Ore");
    AddMaterialFigure(*form, m, name + QStringLiteral(".friction"),
                      QStringLiteral("%1 friction on the chute").arg(title),
                      &MaterialProperties::friction, 0.0, 1.5);
    AddMaterialFigure(*form, m, name + QStringLiteral(".repose_inner_deg"),
                      QStringLiteral("%1 repose towards the axis, deg").arg(title),
                      &MaterialProperties::repose_inner_deg, 5.0, 60.0);
    AddMaterialFigure(*form, m, name + QStringLiteral(".repose_outer_deg"),
                      QStringLiteral("%1 repose towards the wall, deg").arg(title),
                      &MaterialProperties::repose_outer_deg, 5.0, 60.0);
  }
  AddFigure(*form, QStringLiteral("level_m"), QStringLiteral("Stockline, m"),
            &Programme::stockline_m, 0.0, 10.0, 2);
  AddFigure(*form, QStringLiteral("rod_radius_m"), QStringLiteral("Stock rod radius, m"),
            &Programme::stock_rod_radius_m, 0.0, 10.0, 2);
  layout->addWidget(figures);

  auto* batches = new QGroupBox(QStringLiteral("Positions, in the chute's order"), this);
  auto* batch_layout = new QVBoxLayout(batches);
  positions_ = new QTableWidget(0, 4, batches);
  positions_->setHorizontalHeaderLabels({QStringLiteral("Batch"), QStringLiteral("Material"),
                                         QStringLiteral("Angle, deg"),
                                         QStringLiteral("Rotations")});
  positions_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  positions_->verticalHeader()->setDefaultSectionSize(22);
  // itemChanged also fires when the code itself sets an item, not just when the user edits a cell;
  // filling_ tells the two apart.
  connect(positions_, &QTableWidget::itemChanged, this, [this] {
    if (!filling_) emit Edited();
  });
  batch_layout->addWidget(positions_);
  auto* buttons = new QHBoxLayout;
  auto* add = new QPushButton(QStringLiteral("&Add position"), batches);
  auto* remove = new QPushButton(QStringLiteral("Re&move position"), batches);
  connect(add, &QPushButton::clicked, this, &ChargingProgrammeEditor::AddPositionRow);
  connect(remove, &QPushButton::clicked, this, &ChargingProgrammeEditor::RemovePositionRow);
  buttons->addWidget(add);
  buttons->addWidget(remove);
  batch_layout->addLayout(buttons);
  auto* order_form = new QFormLayout;
  order_ = new QLineEdit(batches);
  order_->setToolTip(QStringLiteral("The batches of one charge in charging order, as \"C O\""));
  // textEdited fires for typing but not for setText, so this signal needs no filling_ check.
  connect(order_, &QLineEdit::textEdited, this, [this] { emit Edited(); });
  order_form->addRow(QStringLiteral("Charging &order:"), order_);
  batch_layout->addLayout(order_form);
  layout->addWidget(batches, 1);
}

void ChargingProgrammeEditor::AddFigure(QFormLayout& form, const QString& key, const QString& label,
                                        double Programme::*member, double low, double high,
                                        int decimals) {
  // The box is limited and registered in figures_ before its signal is connected: the clamping by
  // setRange, which may move the value from 0 to `low`, then raises no Edited, and UpdateMarks
  // finds the entry when the first change comes.
  auto* row = new QWidget(this);
  auto* row_layout = new QHBoxLayout(row);
  row_layout->setContentsMargins(0, 0, 0, 0);
  auto* box = new QDoubleSpinBox(row);
  box->setLocale(QLocale::c());  // a decimal point, as the programme file writes it
  box->setRange(low, high);
  box->setDecimals(decimals);
  box->setSingleStep(decimals >= 2 ? 0.05 : 0.5);
  // Without this every typed digit would raise valueChanged and so Edited; now the change counts
  // when the entry is finished.
  box->setKeyboardTracking(false);
  auto* mark = new QLabel(row);
  mark->setStyleSheet(QStringLiteral("color: #b05000"));
  row_layout->addWidget(box);
  row_layout->addWidget(mark, 1);
  form.addRow(label, row);
  // A null material_member with a set `member` means a figure of the programme itself; kCoke is a
  // filler that is not read in that case.
  figures_.push_back({key, member, nullptr, Material::kCoke, box, mark});
  connect(box, &QDoubleSpinBox::valueChanged, this, [this] {
    UpdateMarks();
    if (!filling_) emit Edited();
  });
}

void ChargingProgrammeEditor::AddMaterialFigure(QFormLayout& form, Material material,
                                                const QString& key, const QString& label,
                                                double charging::MaterialProperties::*member,
                                                double low, double high) {
  // The null `member` is what marks the entry as a material figure for SetProgramme, UpdateMarks
  // and ReadProgramme. Friction gets two decimals, the repose angles one.
  AddFigure(form, key, label, nullptr, low, high,
            member == &charging::MaterialProperties::friction ? 2 : 1);
  // Completes the entry that AddFigure has just appended, so nothing may be added to figures_
  // between the two calls. Until then both member pointers are null and the entry must not be
  // read.
  figures_.back().material_member = member;
  figures_.back().material = material;
}

// An unknown key gives nullptr, which the caller has to check.
QDoubleSpinBox* ChargingProgrammeEditor::Figure(const QString& key) const {
  for (const FigureBox& f : figures_) {
    if (f.key == key) return f.box;
  }
  return nullptr;
}

// The row must exist already; the table takes ownership of the items. The angle is written with
// one decimal, and that text is what ReadProgramme reads back: 32.46 becomes 32.5.
void ChargingProgrammeEditor::SetRow(int row, const QString& batch, Material material, double angle,
                                     int rotations) {
  positions_->setItem(row, kBatchColumn, new QTableWidgetItem(batch));
  positions_->setItem(row, kMaterialColumn, new QTableWidgetItem(MaterialText(material)));
  positions_->setItem(row, kAngleColumn,
                      new QTableWidgetItem(QLocale::c().toString(angle, 'f', 1)));
  positions_->setItem(row, kRotationsColumn, new QTableWidgetItem(QString::number(rotations)));
}

// Replaces everything in the form without raising Edited. The spin boxes hold a value to their
// range and decimals, so a later ReadProgramme returns the figures as shown, not necessarily as
// given.
void ChargingProgrammeEditor::SetProgramme(const Programme& p) {
  filling_ = true;
  for (FigureBox& f : figures_) {
    f.box->setValue(f.member ? p.*f.member : p.Properties(f.material).*f.material_member);
  }
  positions_->setRowCount(0);
  // One row for each position, with the batch name and material repeated: batch C with three
  // positions gives three rows that start with C. A batch without positions gets no row and is
  // therefore gone when the form is read back.
  for (const charging::Batch& batch : p.batches) {
    for (const charging::ChutePosition& position : batch.positions) {
      const int row = positions_->rowCount();
      positions_->insertRow(row);
      SetRow(row, QString::fromStdString(batch.name), batch.material, position.angle_deg,
             position.rotations);
    }
  }
  QStringList order;
  for (const std::string& name : p.sequence) order << QString::fromStdString(name);
  order_->setText(order.join(QLatin1Char(' ')));
  filling_ = false;
  // A box whose value did not change raises no valueChanged, so the marks are set once more for
  // the whole list.
  UpdateMarks();
}

void ChargingProgrammeEditor::UpdateMarks() {
  const Programme defaults;
  for (FigureBox& f : figures_) {
    const double d =
        f.member ? defaults.*f.member : defaults.Properties(f.material).*f.material_member;
    // The mark goes by the value alone: a figure typed in that equals the default stays marked.
    // The tolerance absorbs the rounding of the spin box.
    const bool held = std::abs(f.box->value() - d) < 1e-9;
    f.mark->setText(held ? QString::fromLatin1(charging::kPlantValueNeeded) : QString());
  }
}

void ChargingProgrammeEditor::AddPositionRow() {
  // The new row goes below the current one, or to the end when none is current. With row 2 current
  // it is inserted at 3 and copies from 2; in an empty table `from` is -1 and the fallbacks fill
  // the cells.
  const int row =
      positions_->currentRow() >= 0 ? positions_->currentRow() + 1 : positions_->rowCount();
  const int from = row > 0 ? row - 1 : -1;
  // Four setItem calls would raise Edited four times, the first ones on a half-filled row;
  // silenced here, the addition is announced once below.
  filling_ = true;
  positions_->insertRow(row);
  const auto text = [&](int column, const QString& fallback) {
    return from >= 0 && positions_->item(from, column) ? positions_->item(from, column)->text()
                                                       : fallback;
  };
  positions_->setItem(row, kBatchColumn, new QTableWidgetItem(text(kBatchColumn, "C")));
  positions_->setItem(row, kMaterialColumn, new QTableWidgetItem(text(kMaterialColumn, "coke")));
  positions_->setItem(row, kAngleColumn, new QTableWidgetItem(text(kAngleColumn, "30.0")));
  positions_->setItem(row, kRotationsColumn, new QTableWidgetItem(QStringLiteral("1")));
  filling_ = false;
  emit Edited();
}

void ChargingProgrammeEditor::RemovePositionRow() {
  const int row = positions_->currentRow();
  if (row < 0) return;
  positions_->removeRow(row);
  // removeRow raises no itemChanged, so the change has to be announced here.
  emit Edited();
}

// Stops at the first wrong entry and describes it in `error`. `p` is overwritten from the start
// and is left partly filled on failure, so pass a scratch programme and take it over after a true
// result. On success `error` is not touched.
bool ChargingProgrammeEditor::ReadProgramme(Programme& p, QString& error) const {
  p = Programme{};
  // The form is the whole source of batches and order, so whatever a default Programme brings
  // along is dropped.
  p.batches.clear();
  p.sequence.clear();
  for (const FigureBox& f : figures_) {
    if (f.member) {
      p.*f.member = f.box->value();
    } else {
      // Through a named reference: GCC assigns `(c ? a : b).*member` to a copy.
      charging::MaterialProperties& m = f.material == Material::kCoke ? p.coke : p.ore;
      m.*f.material_member = f.box->value();
    }
  }
  for (int row = 0; row < positions_->rowCount(); ++row) {
    const auto cell = [&](int column) {
      return positions_->item(row, column) ? positions_->item(row, column)->text().trimmed()
                                           : QString();
    };
    // Rows are counted from 1 for the reader, so table row 2 is reported as "Position row 3".
    const QString where = QStringLiteral("Position row %1: ").arg(row + 1);
    const QString name = cell(kBatchColumn);
    // The charging order is split at spaces, so a name with a space in it could not be referred to
    // there.
    if (name.isEmpty() || name.contains(QLatin1Char(' '))) {
      error = where + QStringLiteral("the batch is one word, as C");
      return false;
    }
    const QString material_text = cell(kMaterialColumn);
    if (material_text != "coke" && material_text != "ore") {
      error = where + QStringLiteral("the material is coke or ore, not \"%1\"").arg(material_text);
      return false;
    }
    const Material material = material_text == "coke" ? Material::kCoke : Material::kOre;
    double angle = 0.0;
    if (!DecimalCell(cell(kAngleColumn), angle) || angle < 0.0 ||
        angle > charging::kMaxChuteAngleDeg) {
      error = where + QStringLiteral(
                          "the angle \"%1\" is not a number of degrees from 0 to 70 "
                          "with a decimal point")
                          .arg(cell(kAngleColumn));
      return false;
    }
    bool whole = false;
    // toInt refuses "2.5" and an empty cell alike, leaving `whole` false.
    const int rotations = cell(kRotationsColumn).toInt(&whole);
    if (!whole || rotations < charging::kMinRotations || rotations > charging::kMaxRotations) {
      error = where + QStringLiteral("the rotations \"%1\" are not a whole number from 1 to 20")
                          .arg(cell(kRotationsColumn));
      return false;
    }
    // Rows are grouped by name and need not be adjacent: rows C, O, C give batch C with two
    // positions and batch O with one. Batches stand in the order of first appearance, positions in
    // the order of the rows.
    auto batch = std::find_if(p.batches.begin(), p.batches.end(), [&](const charging::Batch& b) {
      return b.name == name.toStdString();
    });
    if (batch == p.batches.end()) {
      p.batches.push_back({name.toStdString(), material, {}, 0});
      // push_back may have moved the vector's storage, so the iterator is taken anew.
      batch = p.batches.end() - 1;
    } else if (batch->material != material) {
      error = where + QStringLiteral("batch %1 holds both coke and ore").arg(name);
      return false;
    }
    // Tested before the append, so a batch may hold exactly the maximum and the next row is
    // refused.
    if (batch->positions.size() == charging::kMaxPositionsPerBatch) {
      error = where + QStringLiteral("batch %1 has more than %2 positions")
                          .arg(name)
                          .arg(charging::kMaxPositionsPerBatch);
      return false;
    }
    batch->positions.push_back({angle, rotations});
  }
  bool coke = false, ore = false;
  // A name may come more than once, as in "C O C O", and each mention counts towards the limit. A
  // batch that is in the table but not in the order is accepted and stays in p.batches.
  for (const QString& name : order_->text().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const auto batch = std::find_if(p.batches.begin(), p.batches.end(),
                                    [&](const auto& b) { return b.name == name.toStdString(); });
    if (batch == p.batches.end()) {
      error = QStringLiteral("Charging order: batch \"%1\" has no positions").arg(name);
      return false;
    }
    (batch->material == Material::kCoke ? coke : ore) = true;
    if (p.sequence.size() == charging::kMaxBatchesPerCharge) {
      error = QStringLiteral("Charging order: at most %1 batches a charge")
                  .arg(charging::kMaxBatchesPerCharge);
      return false;
    }
    p.sequence.push_back(name.toStdString());
  }
  // An empty order also ends here, since the loop above then sets neither flag.
  if (!coke || !ore) {
    error = QStringLiteral("Charging order: at least one coke and one ore batch are needed");
    return false;
  }
  return true;
}

}  // namespace cz
