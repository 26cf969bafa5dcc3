#pragma once
// The furnace data file: 301 numbers, one per line, and a date line. The same layout serves
// for input.dat (read at start-up) and for the probe data files (*.pzd) the user opens.
// Files are only ever opened for reading.

#include <array>
#include <string>
#include <string_view>

namespace cz {

inline constexpr const char* kFileNotFoundText = "The specified file was not found";
inline constexpr const char* kFileAccessDeniedText = "File access denied";
inline constexpr const char* kInvalidNumericInputText = "Invalid numeric input";
// A folder given where a probe data file is wanted (a folder may well be named *.pzd).
inline constexpr const char* kIsFolderText = "Is a folder, not a probe data file";
// Files saved by an editor in another encoding than 8-bit text: their first value cannot be
// read, and the ordinary "Invalid numeric input" would not say why.
inline constexpr const char* kByteOrderMarkText =
    "The file begins with a UTF-8 byte-order mark; save it as plain text without one";
inline constexpr const char* kUtf16Text = "The file is UTF-16 text; save it as plain 8-bit text";

// What a probe data file named "-" is: standard input, a pipe or a redirected file, read as a
// stream of the file's 302 values (nothing after them is read). A terminal is refused, since
// the read would wait for typing. The run calls it "standard input".
inline constexpr const char* kStandardInputPath = "-";
inline constexpr const char* kStandardInputName = "standard input";
inline constexpr const char* kStandardInputIsTerminalText =
    "standard input is a terminal; pipe or redirect a probe data file into it";
inline constexpr const char* kStandardInputTooLongText =
    "standard input holds more than 16 MiB before the data file's values end";

// What wants to see the bytes of a data file as they are read (the results store keys a run
// by the bytes it computed, read once).
class FileBytesObserver {
 public:
  virtual ~FileBytesObserver() = default;
  // The next bytes of the file, in order.
  virtual void Seen(std::string_view bytes) = 0;
  // Every byte of the file up to its end has been seen.
  virtual void SeenWhole() = 0;
};

// The values of a data file: lines 1..301 and the date line.
inline constexpr int kDataValueCount = 302;

// Reads lines 1..301 into data_lines and line 302 into data_date. Returns how many values were
// taken from the file: fewer than kDataValueCount when it ends early, the missing values and
// the date then 0. Throws InputOutputError; the values stored before the failing line stay
// stored. With an observer, the file is read to its end (for the observer alone) after the
// values, also when a value fails.
int ReadDataFile(const std::string& path, FileBytesObserver* observer = nullptr);
// The same from the open stream `fd` (standard input: a pipe, a socket or a plain file),
// which stays open. At most 16 MiB are read from it.
int ReadDataStream(int fd);

// A data file that was read: the main window's new title and how many values the file held.
struct LoadedDataFile {
  std::string title;
  int values_read = kDataValueCount;
  bool CutShort() const { return values_read < kDataValueCount; }
};

// The warning after the load of a file that ends before its date line (N values of 302).
std::string CutShortText(int values_read);

// A data date of 0 is what a file cut short before its date line leaves (or one that says 0):
// no date, neither in a table nor on a time axis.
inline bool HasDataDate(double data_date) { return data_date != 0.0; }

// Writes ring_area, throat_area, ring_outer_radius, reference_temp and radius_shift.
void SetBuiltInConstants();

// The load of a chosen probe data file: data_file_name, the read, the constants. Returns the
// main window's new title and the values read. Throws InputOutputError (data_file_name already
// names the file). kStandardInputPath reads standard input, named kStandardInputName.
LoadedDataFile LoadProbeDataFile(const std::string& chosen_path,
                                 FileBytesObserver* observer = nullptr);

// The main window's title that the load of a chosen path gives (the results text's title too).
std::string ProbeFileTitle(const std::string& chosen_path);

// The data_file_name the load gives a chosen path: lower-cased (ASCII letters only), or
// kStandardInputName.
std::string DataFileNameOf(const std::string& chosen_path);

// Full month names of the regional settings, January first.
using MonthNames = std::array<std::string, 12>;

// The start-up read of input.dat in the working directory and the constants. Returns the
// main window's title with the data date, and the values read. Throws InputOutputError.
LoadedDataFile ReadStartupDataFile(const MonthNames& months);
// The same from the furnace data file at path (the desktop program's search for input.dat).
LoadedDataFile ReadStartupDataFile(const std::string& path, const MonthNames& months);

// The main window's title before any successful start-up read.
inline constexpr const char* kDesignTitle = "Cohesive zone and coke layer";

}  // namespace cz
