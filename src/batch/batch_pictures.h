#pragma once
// What the command line needs Qt for, behind one interface: the Qt application the drawing's
// texts and the trend chart need, the run's pictures, the trend chart, the charging picture
// and the separators of a --locale. The pictures module (libcz-batch-pictures.so, built from
// the Qt-using layers) implements it; the program loads the module on the first call that
// needs one of these (pictures_module.h), so that a run without pictures starts without Qt.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive_row.h"
#include "charging/charging_simulation.h"
#include "charging/programme.h"
#include "platform/number_format.h"
#include "run/run_pictures.h"

namespace cz {

// The Qt application while it lives.
class PicturesApplication {
 public:
  virtual ~PicturesApplication() = default;
};

class BatchPictures {
 public:
  virtual ~BatchPictures() = default;

  // The offscreen Qt application (unless the environment names a platform), started on the
  // main thread before any worker draws; it ends with the returned object.
  virtual std::unique_ptr<PicturesApplication> StartApplication(const char* program_name) = 0;

  // Draws the pictures of the runs that keep theirs.
  virtual const RunPictureMaker& PictureMaker() const = 0;

  // The trend chart of `rows` at width x height pixels, in the format of the path's ending;
  // the error line ("PATH: cannot write: why"), empty when written.
  virtual std::string WriteTrend(const std::vector<ArchiveRow>& rows, const std::string& path,
                                 int width, int height) const = 0;

  // The throat section of a charging simulation as PNG bytes; empty when it cannot be encoded.
  virtual std::string ChargingPicturePng(const charging::Programme& programme,
                                         const charging::ChargingResult& result, int width,
                                         int height) const = 0;

  // The separators of a locale name (see run/locale_separators.h).
  virtual std::optional<NumberFormat> NumberFormatOfLocale(std::string_view name) const = 0;
};

// The name the module's factory is exported under: extern "C" cz::BatchPictures* NAME(), the
// one object of the module, never freed.
inline constexpr const char* kBatchPicturesFactory = "cz_batch_pictures";

}  // namespace cz
