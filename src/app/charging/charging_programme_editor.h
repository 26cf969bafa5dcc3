#pragma once
// The charging window's programme editor: the chute, material, stockline figures in spin boxes
// (each marked "plant value needed" while it holds its default), the positions in one table
// (batch, material, angle, rotations, in the chute's order) and the charging order.

#include <QString>
#include <QWidget>
#include <vector>

#include "charging/programme.h"

class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace cz {

class ChargingProgrammeEditor : public QWidget {
  Q_OBJECT

 public:
  explicit ChargingProgrammeEditor(QWidget* parent = nullptr);

  void SetProgramme(const charging::Programme& programme);
  // The programme as edited; false and `error` ("Position row 3: ...") when a cell is wrong.
  bool ReadProgramme(charging::Programme& programme, QString& error) const;

  QTableWidget* positions() const { return positions_; }
  QLineEdit* order() const { return order_; }
  // The spin box of a figure by its programme-file key ("length_m", "coke.friction", ...).
  QDoubleSpinBox* Figure(const QString& key) const;

 signals:
  void Edited();

 private:
  struct FigureBox {
    QString key;
    double charging::Programme::*member;  // null for the material figures
    double charging::MaterialProperties::*material_member;
    charging::Material material;
    QDoubleSpinBox* box;
    QLabel* mark;  // "plant value needed" while at the default
  };

  void AddFigure(QFormLayout& form, const QString& key, const QString& label,
                 double charging::Programme::*member, double low, double high, int decimals);
  void AddMaterialFigure(QFormLayout& form, charging::Material material, const QString& key,
                         const QString& label, double charging::MaterialProperties::*member,
                         double low, double high);
  void AddPositionRow();
  void RemovePositionRow();
  void UpdateMarks();
  void SetRow(int row, const QString& batch, charging::Material material, double angle,
              int rotations);

  std::vector<FigureBox> figures_;
  QTableWidget* positions_ = nullptr;
  QLineEdit* order_ = nullptr;
  bool filling_ = false;  // no Edited() while SetProgramme fills the widgets
};

}  // namespace cz
