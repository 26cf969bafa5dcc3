#include "batch/archive_outputs.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "archive/archive_runner.h"
#include "archive/parallel_runner.h"
#include "archive/stored_run_reading.h"
#include "batch/pictures_module.h"
#include "batch/standard_streams.h"
#include "data/data_file.h"
#include "export/whole_file.h"
#include "run/diagnosis_json.h"
#include "run/document_diagnosis.h"
#include "run/state_json.h"

namespace cz {
namespace {

// Stored runs hold no picture and no folder outputs: they may stand for a new run only where
// none of those is asked for.
bool StoredRunsServe(const BatchOptions& o) { return !o.out_dir && !o.picture_path && !o.pictures; }

// The stored results text of a run as the run of `path` gives it: its title names this file.
// Nothing when the stored text does not have the title of the path it was stored for.
std::optional<std::vector<std::string>> ReportForPath(std::vector<std::string> report,
                                                      const std::string& stored_path,
                                                      const std::string& path) {
  constexpr std::size_t kTitleLine = 1;  // after the first separator
  if (report.size() <= kTitleLine || report[kTitleLine] != ProbeFileTitle(stored_path)) {
    return std::nullopt;
  }
  report[kTitleLine] = ProbeFileTitle(path);
  return report;
}

// The stored document of a run as the run of `path` would write it: the state names the file
// this batch was given, not the one first stored with the same bytes. Nothing when the stored
// document cannot be read as JSON.
std::optional<nlohmann::ordered_json> DocumentForPath(const std::string& stored,
                                                      const std::string& path) {
  nlohmann::ordered_json document = nlohmann::ordered_json::parse(stored, nullptr, false);
  if (!document.is_object() || !document.contains("state") || !document["state"].is_object()) {
    return std::nullopt;
  }
  document["state"]["data_file_name"] = DataFileNameOf(path);
  return document;
}

}  // namespace

StoredDocument ReadStoredDocument(const std::string& stored, const std::string& path, bool whole) {
  if (stored.empty()) return {};
  if (!whole) {
    DocumentDiagnosis read = ReadDocumentDiagnosis(stored);
    return {read.is_run_document, std::move(read.diagnosis), {}};
  }
  const std::optional<nlohmann::ordered_json> document = DocumentForPath(stored, path);
  if (!document) return {};
  return {true, DiagnosisOfJson(*document), JsonText(*document)};
}

SummaryDialect SummaryDialectOf(const BatchOptions& options) {
  return {options.spreadsheet_summary, options.number_format, options.spreadsheet_summary};
}

ArchiveOutputs::ArchiveOutputs(const BatchOptions& options) : options_(options) {
  if (!options.store_path || options.check_only) return;
  store_ = std::make_unique<ResultsStore>(*options.store_path);
  ReportStoreProblem();
  keys_.resize(options.files.size());
  stored_runs_.resize(options.files.size());
  from_store_.resize(options.files.size(), 0);
  const unsigned workers = std::max(1u, options.jobs);
  // Standard input is read once, by its run: it has no bytes to key beforehand and is not kept.
  RunInInputOrder<std::optional<RunKey>>(
      options.files.size(), workers,
      [&](std::size_t i) -> std::optional<RunKey> {
        if (options.files[i] == kStandardInputPath) return std::nullopt;
        return RunKeyOfFile(options.files[i]);
      },
      [&](std::size_t i, std::optional<RunKey>&& key) { keys_[i] = std::move(key); });
  if (!store_->usable() || !StoredRunsServe(options)) return;
  // Only the rows of the files given are taken apart.
  std::vector<std::string> given;
  for (const std::optional<RunKey>& key : keys_) {
    if (key) given.push_back(key->digest);
  }
  std::map<std::string, FileRun> stored = store_->FindAll(CZ_VERSION, given);
  std::vector<std::size_t> listed;  // the files whose run the store holds
  for (std::size_t i = 0; i < options.files.size(); ++i) {
    if (keys_[i] && stored.contains(keys_[i]->digest)) listed.push_back(i);
  }
  // The summary's diagnosis columns and --diagnosis read a stored run's diagnosis (from its
  // brief, or its document); a row whose document cannot be read is computed again.
  const bool wants_document = options.json_path || options.summary_path || options.diagnosis;
  StoredRunWants wants;
  wants.diagnosis = wants_document && !options.json_path;
  if (options.ResultsOnStandardOutput()) wants.text = options.number_format;
  std::vector<RunKey> keys;
  for (const std::size_t i : listed) keys.push_back(*keys_[i]);
  std::vector<StoredRunRead> read;
  if (wants.diagnosis || wants.text) read = ReadStoredRuns(*store_, keys, wants, workers);
  std::vector<StoredDocument> documents;
  if (options.json_path) documents = ReadWholeDocuments(listed, workers);
  std::vector<char> last_of_bytes(listed.size(), 1);  // no later listed file has its bytes
  {
    std::set<std::string> later;
    for (std::size_t k = listed.size(); k-- > 0;) {
      last_of_bytes[k] = later.insert(keys[k].digest).second ? 1 : 0;
    }
  }
  for (std::size_t k = 0; k < listed.size(); ++k) {
    StoredDocument document;
    if (options.json_path) {
      document = std::move(documents[k]);
    } else if (wants.diagnosis) {
      document = {read[k].document.is_run_document, std::move(read[k].document.diagnosis), {}};
    }
    const std::size_t i = listed[k];
    // The stored run itself for the last file of its bytes, a copy for the others.
    FileRun& run = stored.at(keys_[i]->digest);
    TakeStoredRun(i, last_of_bytes[k] ? std::move(run) : FileRun(run),
                  wants_document ? &document : nullptr, wants.text ? &read[k].text : nullptr);
  }
  ReportStoreProblem();
}

std::vector<StoredDocument> ArchiveOutputs::ReadWholeDocuments(
    const std::vector<std::size_t>& files, unsigned workers) {
  // --json writes the whole document: those of a block fetched on this thread, read as JSON on
  // the workers.
  constexpr std::size_t kBlock = 256;
  std::vector<StoredDocument> read(files.size());
  for (std::size_t start = 0; start < files.size(); start += kBlock) {
    const std::size_t count = std::min(kBlock, files.size() - start);
    std::vector<StoredDocumentBytes> documents(count);
    for (std::size_t k = 0; k < count; ++k) {
      documents[k] = store_->DocumentAsStored(*keys_[files[start + k]]);
    }
    RunInInputOrder<StoredDocument>(
        count, workers,
        [&](std::size_t k) {
          return ReadStoredDocument(DocumentOfBytes(documents[k]), options_.files[files[start + k]],
                                    true);
        },
        [&](std::size_t k, StoredDocument&& document) { read[start + k] = std::move(document); });
  }
  return read;
}

void ArchiveOutputs::TakeStoredRun(std::size_t i, FileRun run, StoredDocument* document,
                                   std::optional<std::vector<std::string>>* report) {
  const std::string stored_path = run.path;
  run.path = options_.files[i];
  run.digest = keys_[i]->digest;
  if (document != nullptr && !TakeStoredDocument(*keys_[i], std::move(*document), run)) return;
  if (report != nullptr && run.completed &&
      !TakeStoredReport(std::move(*report), stored_path, run)) {
    return;
  }
  stored_runs_[i] = std::move(run);
  from_store_[i] = 1;
}

bool ArchiveOutputs::TakeStoredReport(std::optional<std::vector<std::string>> report,
                                      const std::string& stored_path, FileRun& run) {
  // A store that failed since stands for no run.
  if (!store_->usable()) return false;
  if (report) report = ReportForPath(std::move(*report), stored_path, run.path);
  if (!report) return false;  // computed, and its text kept for the next time
  run.report = std::move(*report);
  return true;
}

bool ArchiveOutputs::TakeStoredDocument(const RunKey& key, StoredDocument document, FileRun& run) {
  // A row whose document cannot be read (a damaged store, a damaged row) stands for no run:
  // the file is computed again, and a row that reads but holds no document is replaced by the
  // new run. A store that failed since stands for none either.
  if (!store_->usable()) return false;
  if (!document.readable) {
    store_->Forget(key);
    return false;
  }
  if (run.completed) run.diagnosis = std::move(document.diagnosis);
  run.document = std::move(document.text);
  return true;
}

void ArchiveOutputs::ReportStoreProblem() {
  if (store_ == nullptr || store_->problem().empty() || store_problem_reported_) return;
  PrintMessage("cohesive-zone-batch: " + store_->problem() + "\n");
  store_problem_reported_ = true;
}

bool ArchiveOutputs::StoreFailed() const { return store_ != nullptr && !store_->problem().empty(); }

std::optional<FileRun> ArchiveOutputs::StoredRun(std::size_t i) const {
  if (i >= stored_runs_.size()) return std::nullopt;
  return stored_runs_[i];
}

std::optional<FileRun> ArchiveOutputs::HandOverStoredRun(std::size_t i) {
  if (i >= stored_runs_.size()) return std::nullopt;
  std::optional<FileRun> run = std::move(stored_runs_[i]);
  stored_runs_[i].reset();
  return run;
}

std::optional<RunBytes> ArchiveOutputs::BytesToKeep(const FileRun& run) const {
  if (store_ == nullptr || run.digest.empty()) return std::nullopt;
  return BytesToStore({run.digest, CZ_VERSION}, run, options_.number_format);
}

void ArchiveOutputs::Keep(std::size_t i, FileRun& run, const std::optional<RunBytes>& bytes) {
  const bool from_store = i < from_store_.size() && from_store_[i] != 0;
  // A computed run is stored under the bytes it read, which the file may no longer hold.
  if (store_ != nullptr && !from_store && bytes) {
    store_->Save({run.digest, CZ_VERSION}, run, *bytes);
    ReportStoreProblem();
  }
  if (!options_.json_path) run.document.clear();
  if (!options_.trend_path) return;
  ArchiveRow row;
  row.run = run;
  row.run.report.clear();
  row.run.picture = {};
  row.run.document.clear();
  row.from_store = from_store;
  DateRow(row);
  archive_.Add(std::move(row));
}

std::vector<std::pair<double, Diagnosis>> ArchiveOutputs::StoredDiagnoses() {
  std::vector<std::pair<double, Diagnosis>> diagnoses;
  if (store_ == nullptr || !store_->usable()) return diagnoses;
  std::vector<RunKey> keys;
  std::vector<double> dates;
  for (const auto& [digest, run] : store_->FindAll(CZ_VERSION)) {
    if (!run.completed) continue;
    keys.push_back({digest, CZ_VERSION});
    dates.push_back(run.data_date);
  }
  std::vector<DocumentDiagnosis> read =
      ReadStoredDiagnoses(*store_, keys, std::max(1u, options_.jobs));
  for (std::size_t k = 0; k < read.size(); ++k) {
    if (read[k].diagnosis) diagnoses.emplace_back(dates[k], std::move(*read[k].diagnosis));
  }
  ReportStoreProblem();
  return diagnoses;
}

std::string ArchiveOutputs::WriteTrend(const std::string& path, PictureSize size) const {
  return Pictures().WriteTrend(archive_.rows(), path, size.width, size.height);
}

}  // namespace cz
