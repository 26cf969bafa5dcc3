#include "batch/archive_outputs.h"

#include <cstdio>
#include <map>

#include "archive/archive_runner.h"
#include "batch/standard_streams.h"
#include "run/diagnosis_json.h"
#include "trend/trend_chart.h"

namespace cz {
namespace {

// Stored runs hold no results text and no picture: they may stand for a new run only where
// none of those is asked for.
bool StoredRunsServe(const BatchOptions& o) {
  return !o.ResultsOnStandardOutput() && !o.out_dir && !o.picture_path && !o.pictures;
}

}  // namespace

SummaryDialect SummaryDialectOf(const BatchOptions& options) {
  return {options.spreadsheet_summary, options.number_format};
}

ArchiveOutputs::ArchiveOutputs(const BatchOptions& options) : options_(options) {
  if (!options.store_path || options.check_only) return;
  store_ = std::make_unique<ResultsStore>(*options.store_path);
  ReportStoreProblem();
  keys_.resize(options.files.size());
  stored_runs_.resize(options.files.size());
  // Standard input is read once, by its run: it has no bytes to key beforehand and is not kept.
  for (std::size_t i = 0; i < options.files.size(); ++i) {
    if (options.files[i] != kStandardInputPath) keys_[i] = RunKeyOfFile(options.files[i]);
  }
  if (!store_->usable() || !StoredRunsServe(options)) return;
  std::map<std::string, FileRun> stored = store_->FindAll(CZ_VERSION);
  for (std::size_t i = 0; i < options.files.size(); ++i) {
    if (!keys_[i]) continue;
    const auto found = stored.find(keys_[i]->digest);
    if (found == stored.end()) continue;
    FileRun run = found->second;
    run.path = options.files[i];
    const std::string document = store_->Document(*keys_[i]);
    run.diagnosis = DiagnosisOfDocument(document);
    if (options.json_path) run.document = document;
    stored_runs_[i] = std::move(run);
  }
  ReportStoreProblem();
}

void ArchiveOutputs::ReportStoreProblem() {
  if (store_ == nullptr || store_->usable() || store_problem_reported_) return;
  PrintMessage("cohesive-zone-batch: " + store_->problem() + "\n");
  store_problem_reported_ = true;
}

std::optional<FileRun> ArchiveOutputs::StoredRun(std::size_t i) const {
  if (i >= stored_runs_.size()) return std::nullopt;
  return stored_runs_[i];
}

void ArchiveOutputs::Keep(std::size_t i, FileRun& run) {
  const bool from_store = i < stored_runs_.size() && stored_runs_[i].has_value();
  if (store_ != nullptr && !from_store && i < keys_.size() && keys_[i]) {
    store_->Save(*keys_[i], run);
    ReportStoreProblem();
  }
  if (!options_.json_path) run.document.clear();
  if (!options_.trend_path) return;
  ArchiveRow row;
  row.run = run;
  row.run.report.clear();
  row.run.picture = QImage();
  row.run.document.clear();
  row.from_store = from_store;
  DateRow(row);
  archive_.Add(std::move(row));
}

std::vector<std::pair<double, Diagnosis>> ArchiveOutputs::StoredDiagnoses() {
  std::vector<std::pair<double, Diagnosis>> diagnoses;
  if (store_ == nullptr || !store_->usable()) return diagnoses;
  for (const auto& [digest, run] : store_->FindAll(CZ_VERSION)) {
    if (!run.completed) continue;
    std::optional<Diagnosis> d = DiagnosisOfDocument(store_->Document({digest, CZ_VERSION}));
    if (d) diagnoses.emplace_back(run.data_date, std::move(*d));
  }
  ReportStoreProblem();
  return diagnoses;
}

std::string ArchiveOutputs::WriteTrend(const std::string& path, PictureSize size) const {
  TrendChart chart;
  chart.setTitle("Cohesive zone over time");
  chart.SetRows(archive_.rows());
  return SaveChartPicture(chart, QString::fromStdString(path), QSize(size.width, size.height))
      .toStdString();
}

}  // namespace cz
