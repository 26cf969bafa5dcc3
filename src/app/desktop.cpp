#include "app/desktop.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>

namespace cz {

void QtDesktop::ShowError(QWidget* parent, const QString& text) {
  QMessageBox::critical(parent, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok);
}

void QtDesktop::ShowWarning(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
  box.exec();
}

bool QtDesktop::ShowWarningWithOffer(QWidget* parent, const QString& title, const QString& text,
                                     const QString& offer) {
  QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
  auto* check = new QCheckBox(offer, &box);
  box.setCheckBox(check);
  box.exec();
  return check->isChecked();
}

std::optional<QString> QtDesktop::ChooseFile(QWidget* parent, const OpenDialogSettings& settings,
                                             const QString& file_name) {
  QFileDialog dialog(parent, settings.title);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(settings.name_filter);
  if (!file_name.isEmpty()) dialog.selectFile(file_name);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

bool QtDesktop::SetUpPrinter(QWidget* parent, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

void QtDesktop::EndProgram(int exit_code) {
  // Leaves every event loop, the modal ones included; main() returns the code.
  QCoreApplication::exit(exit_code);
}

std::optional<SaveChoice> QtDesktop::ChooseSaveFile(QWidget* parent, const QString& title,
                                                    const QStringList& filters,
                                                    const QString& suggested) {
  QFileDialog dialog(parent, title);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(filters);
  if (!suggested.isEmpty()) dialog.selectFile(suggested);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return SaveChoice{dialog.selectedFiles().constFirst(), dialog.selectedNameFilter()};
}

std::optional<QSize> QtDesktop::ChoosePictureSize(QWidget* parent, QSize suggested, int limit) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Picture size"));
  auto* layout = new QFormLayout(&dialog);
  const auto side = [&](int value) {
    auto* box = new QSpinBox(&dialog);
    box->setRange(1, limit);
    box->setValue(value);
    box->setSuffix(QStringLiteral(" px"));
    return box;
  };
  QSpinBox* width = side(suggested.width());
  QSpinBox* height = side(suggested.height());
  layout->addRow(QStringLiteral("&Width:"), width);
  layout->addRow(QStringLiteral("&Height:"), height);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addRow(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return QSize(width->value(), height->value());
}

void QtDesktop::ShowAbout(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox::about(parent, title, text);
}

std::optional<QString> QtDesktop::ChooseFolder(QWidget* parent, const QString& title) {
  QFileDialog dialog(parent, title);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

QStringList QtDesktop::ChooseFiles(QWidget* parent, const QString& title, const QString& folder,
                                   const QStringList& filters) {
  QFileDialog dialog(parent, title, folder);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setNameFilters(filters);
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles();
}

void QtDesktop::OpenWarning(QWidget* parent, const QString& title, const QString& text) {
  auto* box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

}  // namespace cz
