#include "data/data_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "data/calc_state.h"
#include "data/decimal_number.h"
#include "platform/date_time.h"
#include "platform/errors.h"

namespace cz {
namespace {

constexpr int kLineCount = 301;              // data lines before the date line
constexpr int kValueCount = kLineCount + 1;  // the date line is value 302
static_assert(kValueCount == kDataValueCount);
constexpr std::size_t kMaxTokenLength = 64;  // a longer run of characters is cut here
constexpr int kEndOfFileMark = 26;           // Ctrl+Z ends a text file
constexpr int kEndOfFile = -1;
constexpr std::size_t kBufferSize = 64 * 1024;  // bytes read from the file at a time
// A stream has no size to end it: one that sends blanks without end (a pipe from /dev/zero)
// is cut here, far beyond any data file (some kilobytes).
constexpr std::size_t kMaxStreamBytes = 16 * 1024 * 1024;

constexpr const char* kProbeTitlePrefix = "Cohesive zone and coke layers situation - ";
constexpr const char* kStartupTitlePrefix = "Cohesive zone and coke layers situation ";

// The text shown for a failed open or read, by the system's error code.
std::string ErrorText(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:  // a folder on the way is a file: the file is not there either
      return kFileNotFoundText;
    case EISDIR:
      return kIsFolderText;
    case EACCES:
    case EPERM:
      return kFileAccessDeniedText;
    case EMFILE:
    case ENFILE:
      return "Too many open files";
    default:
      break;
  }
  // The system's own description, in English whatever the regional settings.
  if (const char* text = strerrordesc_np(error)) return text;
  return "I/O error " + std::to_string(error);
}

// A data file opened for reading, read byte by byte through a buffer. Only as much of the file
// is read as the values need.
class DataFileBytes {
 public:
  explicit DataFileBytes(const std::string& path) {
    if (path.find('\0') != std::string::npos) throw InputOutputError(kFileNotFoundText);
    // Not blocking: a named pipe given as the path must not wait for a writer.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0) throw InputOutputError(ErrorText(errno));
    struct stat status {};
    if (::fstat(fd_, &status) != 0) {
      const int error = errno;
      ::close(fd_);
      throw InputOutputError(ErrorText(error));
    }
    // A data file is a plain file. A folder, a device or a pipe is refused: a folder has no
    // lines, and a device such as /dev/zero would never end.
    if (!S_ISREG(status.st_mode)) {
      ::close(fd_);
      throw InputOutputError(S_ISDIR(status.st_mode) ? kIsFolderText : kFileAccessDeniedText);
    }
  }
  // Standard input or another stream opened by the caller, which stays open.
  struct Stream {
    int fd;
  };
  explicit DataFileBytes(Stream stream)
      : fd_(stream.fd), owns_fd_(false), byte_limit_(kMaxStreamBytes) {
    if (::isatty(fd_) == 1) throw InputOutputError(kStandardInputIsTerminalText);
    struct stat status {};
    if (::fstat(fd_, &status) != 0) throw InputOutputError(ErrorText(errno));
    if (S_ISDIR(status.st_mode)) throw InputOutputError(kIsFolderText);
  }
  ~DataFileBytes() {
    if (owns_fd_) ::close(fd_);
  }

  // Every byte read from the file goes to `observer` as it is read.
  void ObserveBytes(FileBytesObserver* observer) { observer_ = observer; }

  // Reads the rest of the file for the observer alone, past a Ctrl+Z too, and tells it that it
  // has seen the file whole. A read failure leaves it told nothing more.
  void ReadRestForObserver() {
    if (observer_ == nullptr) return;
    at_end_ = false;
    try {
      while (Refill(0)) {
      }
    } catch (const InputOutputError&) {
      return;
    }
    observer_->SeenWhole();
  }
  DataFileBytes(const DataFileBytes&) = delete;
  DataFileBytes& operator=(const DataFileBytes&) = delete;

  // The next byte (0..255), or kEndOfFile at the end of the file or at a Ctrl+Z, and from then
  // on. A read failure is reported as the failure of value `value_number`.
  int Next(int value_number) {
    if (at_end_) return kEndOfFile;
    if (position_ == filled_ && !Refill(value_number)) return kEndOfFile;
    const int byte = static_cast<unsigned char>(buffer_[position_++]);
    if (byte == kEndOfFileMark) {
      at_end_ = true;
      return kEndOfFile;
    }
    return byte;
  }

 private:
  bool Refill(int value_number) {
    if (bytes_read_ >= byte_limit_) throw InputOutputError(kStandardInputTooLongText, value_number);
    for (;;) {
      const ssize_t count =
          ::read(fd_, buffer_.get(), std::min(kBufferSize, byte_limit_ - bytes_read_));
      if (count > 0) {
        position_ = 0;
        filled_ = static_cast<std::size_t>(count);
        bytes_read_ += filled_;
        if (observer_ != nullptr) observer_->Seen(std::string_view(buffer_.get(), filled_));
        return true;
      }
      if (count == 0) break;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {  // a stream left non-blocking by its writer
        WaitForBytes();
        continue;
      }
      if (errno != EINTR) throw InputOutputError(ErrorText(errno), value_number);
    }
    at_end_ = true;
    return false;
  }

  void WaitForBytes() const {
    pollfd wanted{fd_, POLLIN, 0};
    ::poll(&wanted, 1, -1);
  }

  int fd_ = -1;
  bool owns_fd_ = true;
  std::size_t byte_limit_ = SIZE_MAX;  // a plain file ends by itself
  std::size_t bytes_read_ = 0;
  std::unique_ptr<char[]> buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  bool at_end_ = false;
  FileBytesObserver* observer_ = nullptr;
};

bool IsBlank(int byte) { return byte <= ' '; }  // blank, tab, CR, LF and control characters

// The first value of a file saved in another encoding: a UTF-8 byte-order mark before it, a
// UTF-16 byte-order mark, or a zero byte right after its first character (UTF-16 without a
// mark, little- or big-endian, whose every other byte of ASCII text is zero). `ended_by` is
// the byte after the token.
void CheckFirstValueEncoding(std::string_view token, int ended_by) {
  if (token.starts_with("\xEF\xBB\xBF")) throw InputOutputError(kByteOrderMarkText, 1);
  const bool utf16_mark = token.starts_with("\xFF\xFE") || token.starts_with("\xFE\xFF");
  if (utf16_mark || ended_by == 0) throw InputOutputError(kUtf16Text, 1);
}

// One value by the reading rule: blanks skipped across line ends (none at the end of the file),
// then a token of at most 64 characters that must be a decimal number. `more_follow` says
// whether the rest of the line is to be skipped for the values after it.
std::optional<double> ReadValue(DataFileBytes& file, int value_number, bool more_follow) {
  int byte;
  do {
    byte = file.Next(value_number);
    if (byte == kEndOfFile) return std::nullopt;
  } while (IsBlank(byte));

  char token[kMaxTokenLength];
  std::size_t length = 0;
  while (byte != kEndOfFile && !IsBlank(byte) && length < kMaxTokenLength) {
    token[length++] = static_cast<char>(byte);
    byte = file.Next(value_number);
  }
  if (value_number == 1) CheckFirstValueEncoding(std::string_view(token, length), byte);
  const std::optional<double> value = ParseDecimalNumber(std::string_view(token, length));
  if (!value) throw InputOutputError(kInvalidNumericInputText, value_number);

  // The rest of the line, up to and including its line feed, is a comment. A carriage return
  // alone does not end a line.
  if (more_follow) {
    while (byte != kEndOfFile && byte != '\n') byte = file.Next(value_number);
  }
  return value;
}

// The date part of a name: from its first "2" to just before the first "." after it, or to the
// end of the name when no "." follows.
std::string FromFirstTwo(const std::string& name, std::size_t two) {
  const std::size_t point = name.find('.', two);
  return name.substr(two, point == std::string::npos ? std::string::npos : point - two);
}

std::string LowerCaseAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// A date part shorter than this (such as the "2" of "BF2.pzd") is no date.
constexpr std::size_t kShortestDatePart = 8;

std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return path.substr(slash == std::string::npos ? 0 : slash + 1);
}

// The date part of a lower-cased path. Files are named after their date (such as
// 2020-12-02.pzd), so the file's own name is looked at first: its date part when it holds a
// "2" (a folder such as bf2.archive must not give the title "2"); a name without a "2" takes
// the date part of the whole path. Empty without any "2".
std::string DatePartOf(const std::string& path) {
  const std::string name = FileNameOf(path);
  if (const std::size_t two = name.find('2'); two != std::string::npos) {
    return FromFirstTwo(name, two);
  }
  if (const std::size_t two = path.find('2'); two != std::string::npos) {
    return FromFirstTwo(path, two);
  }
  return {};
}

// The path as the open dialog gives it: absolute, so that a file named relative to the working
// folder (on the command line) titles as it does in the window.
std::string AbsolutePath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

// The title's part for the chosen probe data file: its date part, or, where that is too short
// to be a date, the file's own name without its last extension, letters as they stand
// ("BF5 probe 12.03.2024.pzd" gives "BF5 probe 12.03.2024", ".pzd" nothing).
std::string TitlePartOf(const std::string& chosen_path) {
  const std::string path = AbsolutePath(chosen_path);
  const std::string part = DatePartOf(LowerCaseAscii(path));
  if (part.size() >= kShortestDatePart) return part;
  const std::string name = FileNameOf(path);
  return name.substr(0, name.rfind('.'));
}

}  // namespace

namespace {

// The values in order; past the end of the file each is 0. Returns how many the file held.
int ReadValues(DataFileBytes& file) {
  CalcState& s = state();
  int taken = 0;
  const auto next = [&](int value_number, bool more_follow) {
    const std::optional<double> value = ReadValue(file, value_number, more_follow);
    if (value) ++taken;
    return value.value_or(0.0);
  };
  for (int line = 1; line <= kLineCount; ++line) s.data_lines[line] = next(line, true);
  s.data_date = next(kValueCount, false);
  return taken;
}

}  // namespace

int ReadDataFile(const std::string& path, FileBytesObserver* observer) {
  DataFileBytes file(path);
  file.ObserveBytes(observer);
  int values_read = 0;
  try {
    values_read = ReadValues(file);
  } catch (const InputOutputError&) {
    file.ReadRestForObserver();
    throw;
  }
  file.ReadRestForObserver();
  return values_read;
}

int ReadDataStream(int fd) {
  DataFileBytes stream(DataFileBytes::Stream{fd});
  return ReadValues(stream);
}

std::string CutShortText(int values_read) {
  return "Plik kończy się po " + std::to_string(values_read) + " z " +
         std::to_string(kDataValueCount) + " wartości; brakujące wartości i data przyjęto jako 0.";
}

void SetBuiltInConstants() {
  CalcState& s = state();
  // Areas of the eight annular zones around the probe points, m2: the furnace's listed
  // three-decimal values, not recomputed from the radii; element 9 the whole throat.
  constexpr double kRingArea[8] = {0.229, 1.831, 3.662, 5.494, 7.325, 9.156, 10.987, 12.819};
  // Outer radius of zone k, m: 0.27 + 0.54 (k - 1), half-way to the next probe point.
  constexpr double kRingOuterRadius[8] = {0.27, 0.81, 1.35, 1.89, 2.43, 2.97, 3.51, 4.05};
  for (std::size_t k = 1; k <= 8; ++k) {
    s.ring_area[k] = kRingArea[k - 1];
    s.ring_outer_radius[k] = kRingOuterRadius[k - 1];
  }
  s.throat_area = 51.503;  // m2, the sum of the eight zones
  s.ring_area[9] = s.throat_area;
  s.reference_temp = 10.0;  // degC, burden at the stock line
  s.radius_shift = 2.9556;  // m, start of the temperature fit's radial offset
}

std::string DataFileNameOf(const std::string& chosen_path) {
  return chosen_path == kStandardInputPath ? kStandardInputName : LowerCaseAscii(chosen_path);
}

std::string ProbeFileTitle(const std::string& chosen_path) {
  if (chosen_path == kStandardInputPath) return kProbeTitlePrefix + std::string(kStandardInputName);
  return kProbeTitlePrefix + TitlePartOf(chosen_path);
}

LoadedDataFile LoadProbeDataFile(const std::string& chosen_path, FileBytesObserver* observer) {
  state().data_file_name = DataFileNameOf(chosen_path);
  // A file is opened under the name as chosen: the file system tells upper from lower case.
  const int values_read = chosen_path == kStandardInputPath ? ReadDataStream(STDIN_FILENO)
                                                            : ReadDataFile(chosen_path, observer);
  SetBuiltInConstants();
  return {ProbeFileTitle(chosen_path), values_read};
}

LoadedDataFile ReadStartupDataFile(const MonthNames& months) {
  return ReadStartupDataFile("input.dat", months);
}

LoadedDataFile ReadStartupDataFile(const std::string& path, const MonthNames& months) {
  const int values_read = ReadDataFile(path);
  std::string title = kStartupTitlePrefix + FormatDateTime(state().data_date, months);
  SetBuiltInConstants();
  return {std::move(title), values_read};
}

}  // namespace cz
