// The bundled data files as they were committed, byte for byte. The furnace's data files carry
// CR LF line ends, some seeds a lone CR or a mix on purpose, and the expected outputs are
// compared byte for byte; a checkout that converts line ends (core.autocrlf, or a renormalising
// add) would change what the tests read while every other test might still pass. .gitattributes
// keeps them; this table notices when something did not.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace cz {
namespace {

struct BundledFile {
  const char* path;  // from the top of the source tree
  std::uintmax_t bytes;
  int crlf;           // CR LF pairs
  int lf;             // LFs without a CR before them
  int cr;             // CRs without an LF after them
  std::uint64_t fnv;  // FNV-1a, 64 bits, of the whole file
};

// clang-format off
constexpr BundledFile kBundledFiles[] = {
    {"fuzz/data_file.dict", 251, 0, 22, 0, 0xa1bd04ff891d4606},
    {"fuzz/seeds/charging_programme_fuzz/example.txt", 1532, 0, 40, 0, 0x4105ffda140beb41},
    {"fuzz/seeds/data_file_fuzz/cr-only.pzd", 6, 0, 0, 3, 0xc5577a44ae4d34a2},
    {"fuzz/seeds/data_file_fuzz/numbers-only-lf.pzd", 837, 0, 302, 0, 0x89bfbbfdb5c78692},
    {"fuzz/seeds/data_file_fuzz/sample.pzd", 9825, 302, 0, 0, 0x0d1b7cd2cf68a69f},
    {"fuzz/seeds/data_file_fuzz/tokens.pzd", 74, 10, 0, 0, 0xd454a1575bf2a812},
    {"fuzz/seeds/data_file_fuzz/utf16-without-mark.pzd", 20, 0, 0, 1, 0x4d2cf6f535dd69f9},
    {"fuzz/seeds/whole_run_fuzz/burden-iteration-bound.pzd", 1789, 302, 0, 0, 0xdb753b6b888ee560},
    {"fuzz/seeds/whole_run_fuzz/burden-used-up.pzd", 1249, 302, 0, 0, 0x4c08936efc083ac2},
    {"fuzz/seeds/whole_run_fuzz/carbon-iteration-bound.pzd", 1801, 302, 0, 0, 0x1bb9fe029768f1f1},
    {"fuzz/seeds/whole_run_fuzz/division-by-zero.pzd", 1468, 265, 1, 0, 0x964c53d21c5c2f08},
    {"fuzz/seeds/whole_run_fuzz/doubtful-then-failure.pzd", 1949, 302, 0, 0, 0xa8994d78dcbddb6b},
    {"fuzz/seeds/whole_run_fuzz/doubtful-then-invalid-operation.pzd", 1875, 302, 0, 0, 0xf3d1e416257e5290},
    {"fuzz/seeds/whole_run_fuzz/flat-zone.pzd", 1978, 302, 0, 0, 0x59def27e1c728ef9},
    {"fuzz/seeds/whole_run_fuzz/impossible-probe-data.pzd", 1728, 302, 0, 0, 0x042042e03d016f31},
    {"fuzz/seeds/whole_run_fuzz/invalid-numeric-input.pzd", 1787, 302, 0, 0, 0x1a7ab615b6248c01},
    {"fuzz/seeds/whole_run_fuzz/invalid-operation.pzd", 3170, 434, 3, 1, 0x62feead8ef9d77ca},
    {"fuzz/seeds/whole_run_fuzz/lower-zone-bound.pzd", 1703, 302, 0, 0, 0x2bd70210cec371c5},
    {"fuzz/seeds/whole_run_fuzz/negative-feo.pzd", 1250, 302, 0, 0, 0x2c4b07504a8e6a70},
    {"fuzz/seeds/whole_run_fuzz/overflow.pzd", 1901, 302, 0, 0, 0x7b07cced3ac2aed9},
    {"fuzz/seeds/whole_run_fuzz/temperature-fit-bound.pzd", 1797, 302, 0, 0, 0xebce13bb64e87bd7},
    {"fuzz/seeds/whole_run_fuzz/upper-zone-bound.pzd", 1863, 302, 0, 0, 0xc0c7d4c3fab9a414},
    {"samples/2023-11-05.pzd", 9825, 302, 0, 0, 0x0d1b7cd2cf68a69f},
    {"samples/2023-11-19.pzd", 9826, 302, 0, 0, 0x5a7acdb1bb6b5b86},
    {"samples/2023-12-03.pzd", 9824, 302, 0, 0, 0x2cc028f14dacaa28},
    {"samples/2023-12-04.pzd", 9825, 302, 0, 0, 0xebeafe874fded2fa},
    {"samples/2024-01-10.pzd", 9821, 302, 0, 0, 0xb88ba8b742f3603d},
    {"samples/2024-02-14.pzd", 9841, 302, 0, 0, 0x08487bf908c2a924},
    {"samples/2024-03-04.pzd", 9825, 302, 0, 0, 0xe2fa9af55e6c3b0c},
    {"samples/2024-03-11.pzd", 9825, 302, 0, 0, 0xe2cae7aa83b8ed3f},
    {"samples/2024-03-18.pzd", 9824, 302, 0, 0, 0x53f7852fad2b691b},
    {"samples/2024-03-25.pzd", 9838, 302, 0, 0, 0x34291f29194de9f5},
    {"samples/2024-04-02.pzd", 9825, 302, 0, 0, 0x4d1576132ab9d15b},
    {"samples/charging-programme.txt", 1532, 0, 40, 0, 0x4105ffda140beb41},
    {"samples/input.dat", 9825, 302, 0, 0, 0xe2fa9af55e6c3b0c},
    {"tests/batch/expected/2023-11-05.txt", 3834, 0, 191, 0, 0xa2dd6a853b90863d},
    {"tests/batch/expected/2023-11-19.txt", 3742, 0, 180, 0, 0x7c2984cdf9d74911},
    {"tests/batch/expected/2023-12-03.txt", 3861, 0, 194, 0, 0xd4bcb2b6c22b9b75},
    {"tests/batch/expected/2024-01-10.txt", 3837, 0, 191, 0, 0x8de9fd15c6ff0cbe},
    {"tests/batch/expected/2024-02-14.txt", 3847, 0, 193, 0, 0x03b5cc4a244ca2bb},
    {"tests/batch/expected/2024-03-04.txt", 3808, 0, 188, 0, 0x47f79c794b2c2de7},
    {"tests/batch/expected/2024-03-11.txt", 3744, 0, 181, 0, 0x37d7d2311b6c4ac0},
    {"tests/batch/expected/2024-03-18.txt", 3734, 0, 180, 0, 0xfaf743ecd5abdfdb},
    {"tests/batch/expected/2024-03-25.txt", 3812, 0, 189, 0, 0x378e5c88a8e4ab7a},
    {"tests/batch/expected/2024-04-02.txt", 3853, 0, 193, 0, 0x1f0ca0345fc5ec0c},
    {"tests/batch/negative_feo/archive-00006.pzd", 9935, 302, 0, 0, 0x66c806d9a3f3ec01},
    {"tests/batch/negative_feo/archive-00021.pzd", 9936, 302, 0, 0, 0x0413c77362cc1a9b},
    {"tests/batch/negative_feo/archive-00699.pzd", 9936, 302, 0, 0, 0x7451a895ed70acdd},
};
// clang-format on

std::string SourcePath(const std::string& relative) {
  return std::string(CZ_SOURCE_DIR) + "/" + relative;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint64_t Fnv1a(const std::string& bytes) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3u;
  }
  return hash;
}

struct LineEnds {
  int crlf = 0;
  int lf = 0;
  int cr = 0;
};

LineEnds CountLineEnds(const std::string& bytes) {
  LineEnds ends;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      ++ends.crlf;
      ++i;
    } else if (bytes[i] == '\r') {
      ++ends.cr;
    } else if (bytes[i] == '\n') {
      ++ends.lf;
    }
  }
  return ends;
}

TEST(BundledFiles, KeepTheirLineEndsAndBytes) {
  for (const BundledFile& file : kBundledFiles) {
    SCOPED_TRACE(file.path);
    const std::string path = SourcePath(file.path);
    ASSERT_TRUE(std::filesystem::is_regular_file(path)) << "missing";
    const std::string bytes = ReadBytes(path);
    const LineEnds ends = CountLineEnds(bytes);
    // The line ends first: they say what went wrong when the bytes differ.
    EXPECT_EQ(ends.crlf, file.crlf) << "CR LF line ends";
    EXPECT_EQ(ends.lf, file.lf) << "LF line ends without a CR";
    EXPECT_EQ(ends.cr, file.cr) << "CRs without an LF";
    EXPECT_EQ(bytes.size(), file.bytes) << "bytes";
    EXPECT_EQ(Fnv1a(bytes), file.fnv) << "contents";
  }
}

// A data file added to the tree without a line here would go unwatched.
TEST(BundledFiles, TableListsEveryDataFile) {
  std::set<std::string> listed;
  for (const BundledFile& file : kBundledFiles) listed.insert(file.path);
  const std::set<std::string> data_extensions = {".pzd", ".dat", ".txt", ".dict"};
  const std::filesystem::path top(CZ_SOURCE_DIR);
  std::vector<std::string> unlisted;
  for (const char* dir : {"samples", "fuzz", "tests"}) {
    for (auto it = std::filesystem::recursive_directory_iterator(top / dir);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
      // The corpus the fuzzer grows is not committed.
      if (it->is_directory() && it->path() == top / "fuzz" / "corpus") {
        it.disable_recursion_pending();
        continue;
      }
      if (!it->is_regular_file() || !data_extensions.count(it->path().extension().string())) {
        continue;
      }
      const std::string relative = std::filesystem::relative(it->path(), top).generic_string();
      if (!listed.count(relative)) unlisted.push_back(relative);
    }
  }
  EXPECT_TRUE(unlisted.empty()) << "not in the table: " << ::testing::PrintToString(unlisted);
}

TEST(BundledFiles, LineEndCountsTellCrLfFromLfAndLoneCr) {
  const LineEnds ends = CountLineEnds("a\r\nb\nc\rd\r\n\r");
  EXPECT_EQ(ends.crlf, 2);
  EXPECT_EQ(ends.lf, 1);
  EXPECT_EQ(ends.cr, 2);
}

}  // namespace
}  // namespace cz
