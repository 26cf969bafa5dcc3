#include "export/format_choice.h"

#include <gtest/gtest.h>

#include <optional>

namespace cz {
namespace {

// The format of every export: the file's own extension, in any case, wins over the filter; a
// name without one takes the chosen filter's; an extension of no picture format is none.
TEST(FormatChoiceTest, TheExtensionElseTheChosenFilterGivesTheFormat) {
  struct Case {
    const char* path;
    const char* filter;
    const char* extension;
    std::optional<PictureFormat> format;
  };
  const Case cases[] = {
      {"a.PNG", "SVG drawing (*.svg)", "png", PictureFormat::kPng},
      {"a.svg", "", "svg", PictureFormat::kSvg},
      {"/tmp/t.PDF", "", "pdf", PictureFormat::kPdf},
      {"a", "PDF document (*.pdf)", "pdf", PictureFormat::kPdf},
      {"dir.png/chart", "SVG drawing (*.svg)", "svg", PictureFormat::kSvg},
      {"a", "PNG picture (*.PNG)", "png", PictureFormat::kPng},
      {"a.tar.pdf", "", "pdf", PictureFormat::kPdf},
      {"a.jpg", "PNG picture (*.png)", "jpg", std::nullopt},
      {"a", "", "", std::nullopt},
      {"a", "All files (*)", "", std::nullopt},
      {"results", "Results text, UTF-8 (*.txt)", "txt", std::nullopt},
      {"table", "CSV with every digit, as the command line's --summary (*.csv)", "csv",
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " | " + c.filter);
    EXPECT_EQ(ChosenExtension(c.path, c.filter), c.extension);
    EXPECT_EQ(PictureFormatOf(c.path, c.filter), c.format);
  }
}

TEST(FormatChoiceTest, TheFormatsExtensionIsAddedOnlyToANameWithoutOne) {
  for (const PictureFormat format :
       {PictureFormat::kPng, PictureFormat::kPdf, PictureFormat::kSvg}) {
    const QString extension = ExtensionOf(format);
    EXPECT_EQ(PictureFormatOf("zone." + extension), format);
    EXPECT_EQ(WithExtension("/tmp/zone", extension), "/tmp/zone." + extension);
    EXPECT_EQ(WithExtension("/tmp/zone.PNG", extension), "/tmp/zone.PNG");
  }
  // Every filter of the picture dialog names the format it stands for.
  EXPECT_EQ(PictureFormatOf("a", PictureFilters().value(0)), PictureFormat::kPng);
  EXPECT_EQ(PictureFormatOf("a", PictureFilters().value(1)), PictureFormat::kPdf);
  EXPECT_EQ(PictureFormatOf("a", PictureFilters().value(2)), PictureFormat::kSvg);
}

}  // namespace
}  // namespace cz
