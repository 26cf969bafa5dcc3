#pragma once
// What reopening stored runs reads of them besides the figures of their rows, for the command
// line and the archive window alike: each run's diagnosis and results text from its brief
// (run_brief.h) where the brief checks, else from its row and whole document; the store is read
// on the calling thread, the bytes taken apart on the workers.

#include <optional>
#include <string>
#include <vector>

#include "platform/number_format.h"
#include "run/document_diagnosis.h"
#include "store/results_store.h"

namespace cz {

// What is read of each stored run.
struct StoredRunWants {
  bool diagnosis = false;            // the document as ReadDocumentDiagnosis reads it
  std::optional<NumberFormat> text;  // the results text kept in this number format
};

struct StoredRunRead {
  // What ReadDocumentDiagnosis gives of the run's stored document (without its
  // diagnosis_entry); a document that is no run's for a key without a row or whose document
  // cannot be read.
  DocumentDiagnosis document;
  // The stored results text; nothing where there is none in the format or it is damaged.
  std::optional<std::vector<std::string>> text;
};

// Of each key, what is wanted: from the brief where it checks, else from the row and its
// document, and then the run gains the brief it lacked, where the store can be written.
std::vector<StoredRunRead> ReadStoredRuns(ResultsStore& store, const std::vector<RunKey>& keys,
                                          const StoredRunWants& wants, unsigned workers);

// Of each key, the document as ReadStoredRuns reads it.
std::vector<DocumentDiagnosis> ReadStoredDiagnoses(ResultsStore& store,
                                                   const std::vector<RunKey>& keys,
                                                   unsigned workers);

}  // namespace cz
