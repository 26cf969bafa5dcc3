#pragma once
// The furnace's own history for the diagnoses of a batch: the judged indices of the runs in the
// results store and of the files of the same call, one run per data date-time.

#include <map>
#include <string>
#include <vector>

#include "diagnosis/baseline.h"
#include "run/file_run.h"

namespace cz {

class DiagnosisHistory {
 public:
  // A run of the store or of the call; one without a diagnosis is no history. A later run of
  // the same data date-time stands for the earlier one (the call's file for the stored run).
  void Add(double data_date, const Diagnosis& diagnosis);
  void Add(const FileRun& run);

  bool empty() const { return runs_.empty(); }

  // The baseline of a run dated `data_date` from the runs held.
  Baseline BaselineFor(double data_date) const;

  // The run with its diagnosis held against the history, its JSON document (when kept) saying
  // so too.
  void AttachTo(FileRun& run) const;
  // AttachTo for a run just computed by RunProbeFile, whose document is its own text with the
  // diagnosis as the last member: that member is written again in place, the same bytes as
  // AttachTo gives without reading the 40-odd kB of the document back.
  void AttachToComputed(FileRun& run) const;

 private:
  std::map<double, HistoryRun> runs_;  // by data date
};

}  // namespace cz
