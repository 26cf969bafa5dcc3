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

// Reads lines 1..301 into data_lines and line 302 into data_date. Throws InputOutputError;
// the values stored before the failing line stay stored. With an observer, the file is read to
// its end (for the observer alone) after the values, also when a value fails.
void ReadDataFile(const std::string& path, FileBytesObserver* observer = nullptr);
// The same from the open stream `fd` (standard input: a pipe, a socket or a plain file),
// which stays open. At most 16 MiB are read from it.
void ReadDataStream(int fd);

// Writes ring_area, throat_area, ring_outer_radius, reference_temp and radius_shift.
void SetBuiltInConstants();

// The load of a chosen probe data file: data_file_name, the read, the constants. Returns the
// main window's new title. Throws InputOutputError (data_file_name already names the file).
// kStandardInputPath reads standard input, named kStandardInputName.
std::string LoadProbeDataFile(const std::string& chosen_path,
                              FileBytesObserver* observer = nullptr);

// The main window's title that the load of a chosen path gives (the results text's title too).
std::string ProbeFileTitle(const std::string& chosen_path);

// The data_file_name the load gives a chosen path: lower-cased (ASCII letters only), or
// kStandardInputName.
std::string DataFileNameOf(const std::string& chosen_path);

// Full month names of the regional settings, January first.
using MonthNames = std::array<std::string, 12>;

// The start-up read of input.dat in the working directory and the constants. Returns the
// main window's title with the data date. Throws InputOutputError.
std::string ReadStartupDataFile(const MonthNames& months);
// The same from the furnace data file at path (the desktop program's search for input.dat).
std::string ReadStartupDataFile(const std::string& path, const MonthNames& months);

// The main window's title before any successful start-up read.
inline constexpr const char* kDesignTitle = "Cohesive zone and coke layer";

}  // namespace cz
