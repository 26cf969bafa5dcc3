#pragma once
// Impossible probe data in the desktop program. The calculation core asks for the end of the
// program (the command line ends with exit code 1); here an archive, a comparison and the other
// windows may hold the user's work, so only the calculation of that file ends and the session
// goes on. The box says so in place of the core's text.

#include <string>

#include "balance/balance_stage.h"

namespace cz {

inline constexpr const char* kImpossibleProbeDataFileText =
    "Dane z sondy są błędne; obliczenia tego pliku przerwano.";

// The text a warning box of the desktop program shows for the core's warning `text`.
inline std::string DesktopWarningText(const std::string& text) {
  return text == kImpossibleProbeDataText ? kImpossibleProbeDataFileText : text;
}

// A run's message (warnings joined, or the failure) as the desktop program words it.
inline std::string DesktopRunMessage(std::string message) {
  const std::string core = kImpossibleProbeDataText;
  for (std::size_t at = message.find(core); at != std::string::npos;
       at = message.find(core, at + 1)) {
    message.replace(at, core.size(), kImpossibleProbeDataFileText);
  }
  return message;
}

}  // namespace cz
