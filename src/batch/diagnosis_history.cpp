#include "batch/diagnosis_history.h"

#include <string_view>

#include <nlohmann/json.hpp>

#include "run/diagnosis_json.h"
#include "run/state_json.h"

namespace cz {

void DiagnosisHistory::Add(double data_date, const Diagnosis& diagnosis) {
  runs_[data_date] = HistoryRun{data_date, JudgedIndices(diagnosis)};
}

void DiagnosisHistory::Add(const FileRun& run) {
  if (run.diagnosis) Add(run.data_date, *run.diagnosis);
}

Baseline DiagnosisHistory::BaselineFor(double data_date) const {
  std::vector<HistoryRun> runs;
  runs.reserve(runs_.size());
  for (const auto& [date, run] : runs_) runs.push_back(run);
  return ComputeBaseline(data_date, runs);
}

namespace {

// The JSON text of `value` as JsonText writes it one level deep in a document: each line after
// the first two blanks further in (a text value holds no line end of its own, so every line end
// is the layout's).
std::string NestedJsonText(const nlohmann::ordered_json& value) {
  const std::string flat = JsonText(value);  // with a line end at its end
  std::string nested;
  nested.reserve(flat.size() + flat.size() / 8);
  for (std::size_t i = 0; i + 1 < flat.size(); ++i) {
    nested += flat[i];
    if (flat[i] == '\n') nested += "  ";
  }
  return nested;
}

// Puts `diagnosis` in place of the value of the document's last member, "diagnosis"; false
// when the text does not end with that member as JsonText lays it out.
bool ReplaceLastDiagnosis(std::string& document, const nlohmann::ordered_json& diagnosis) {
  constexpr std::string_view kMember = "\n  \"diagnosis\": ";
  constexpr std::string_view kEnd = "\n}\n";
  if (!document.ends_with(kEnd)) return false;
  const std::size_t member = document.rfind(kMember);
  if (member == std::string::npos) return false;
  const std::size_t value = member + kMember.size();
  // The last member only: no other member of the document starts after it.
  if (document.find("\n  \"", value) != std::string::npos) return false;
  document.replace(value, document.size() - kEnd.size() - value, NestedJsonText(diagnosis));
  return true;
}

// The document read, its "diagnosis" set to `diagnosis` and written again; a text that is no
// JSON object stays as it is.
void ReadBackWith(std::string& text, nlohmann::ordered_json diagnosis) {
  nlohmann::ordered_json document = nlohmann::ordered_json::parse(text, nullptr, false);
  if (!document.is_object()) return;
  document["diagnosis"] = std::move(diagnosis);
  text = JsonText(document);
}

}  // namespace

void DiagnosisHistory::AttachToComputed(FileRun& run) const {
  if (!run.diagnosis) return;
  AttachBaseline(*run.diagnosis, BaselineFor(run.data_date));
  if (run.document.empty()) return;
  nlohmann::ordered_json diagnosis = DiagnosisJson(*run.diagnosis);
  // Not the layout RunProbeFile writes: the document read back, as AttachTo does.
  if (!ReplaceLastDiagnosis(run.document, diagnosis)) ReadBackWith(run.document, diagnosis);
}

void DiagnosisHistory::AttachTo(FileRun& run) const {
  if (!run.diagnosis) return;
  AttachBaseline(*run.diagnosis, BaselineFor(run.data_date));
  if (run.document.empty()) return;
  ReadBackWith(run.document, DiagnosisJson(*run.diagnosis));
}

}  // namespace cz
