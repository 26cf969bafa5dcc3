// The pictures module's one object: what the command line needs Qt for (batch/batch_pictures.h),
// resolved by the program with dlsym under kBatchPicturesFactory.
#include <memory>
#include <optional>
#include <string>

#include <QFile>

#include "batch/batch_pictures.h"
#include "batch/headless_gui.h"
#include "draw/charging_picture.h"
#include "export/format_choice.h"
#include "export/picture_files.h"
#include "export/whole_file.h"
#include "export/write_failure.h"
#include "pictures/canvas_run_pictures.h"
#include "run/locale_separators.h"
#include "trend/chart_picture.h"
#include "trend/trend_chart.h"

namespace cz {
namespace {

class Application final : public PicturesApplication {
 public:
  explicit Application(const char* program_name) : gui_(program_name) {}

 private:
  HeadlessGui gui_;
};

class ModulePictures final : public BatchPictures {
 public:
  std::unique_ptr<PicturesApplication> StartApplication(const char* program_name) override {
    return std::make_unique<Application>(program_name);
  }

  const RunPictureMaker& PictureMaker() const override { return maker_; }

  std::string WriteTrend(const std::vector<ArchiveRow>& rows, const std::string& path, int width,
                         int height) const override {
    TrendChart chart;
    chart.setTitle("Cohesive zone over time");
    chart.SetRows(rows);
    const std::optional<PictureFormat> format =
        PictureFormatOf(QFile::decodeName(QByteArray::fromStdString(path)));
    if (!format) return CannotWriteLine(path, NoPictureFormatReason().toStdString());
    try {
      SaveChartPicture(chart, path, *format, QSize(width, height));
    } catch (const WriteFailure& failure) {
      return failure.CommandLineText();
    }
    return {};
  }

  std::string ChargingPicturePng(const charging::Programme& programme,
                                 const charging::ChargingResult& result, int width,
                                 int height) const override {
    return PngBytes(DrawChargingSection(programme, result, QSize(width, height)));
  }

  std::optional<NumberFormat> NumberFormatOfLocale(std::string_view name) const override {
    return cz::NumberFormatOfLocale(name);
  }

 private:
  CanvasRunPictureMaker maker_;
};

}  // namespace
}  // namespace cz

extern "C" __attribute__((visibility("default"))) cz::BatchPictures* cz_batch_pictures() {
  static cz::ModulePictures pictures;
  return &pictures;
}
