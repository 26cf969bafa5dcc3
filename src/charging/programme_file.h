#pragma once
// The charging-programme file: human-editable text, one key a line, `#` comments, sections in
// square brackets, numbers with a decimal point only. The first line that is not blank or a
// comment is `format = cz-charging-programme 1`. Unknown keys, repeated keys and bad values are
// refused with the file's name and the line number; nothing is returned then.

#include <stdexcept>
#include <string>

#include "charging/programme.h"

namespace cz::charging {

inline constexpr const char* kProgrammeFormat = "cz-charging-programme 1";

// A programme file that cannot be read or is not valid. what() is the whole message:
// "FILE, line N: what is wrong" (line 0 when the file as a whole is wrong).
class ProgrammeError : public std::runtime_error {
 public:
  ProgrammeError(const std::string& file, int line, const std::string& text);
  int line() const { return line_; }

 private:
  int line_;
};

// The programme in `text`; `file` names it in the messages.
Programme ParseProgramme(const std::string& text, const std::string& file);
// The programme in the file at `path` (at most 1 MiB).
Programme ReadProgrammeFile(const std::string& path);
// The programme as the file's text, every key written, so that ParseProgramme reads it back.
std::string FormatProgramme(const Programme& programme);

}  // namespace cz::charging
