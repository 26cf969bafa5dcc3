#include "batch/diagnosis_history.h"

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

void DiagnosisHistory::AttachTo(FileRun& run) const {
  if (!run.diagnosis) return;
  AttachBaseline(*run.diagnosis, BaselineFor(run.data_date));
  if (run.document.empty()) return;
  nlohmann::ordered_json document = nlohmann::ordered_json::parse(run.document, nullptr, false);
  if (!document.is_object()) return;
  document["diagnosis"] = DiagnosisJson(*run.diagnosis);
  run.document = JsonText(document);
}

}  // namespace cz
