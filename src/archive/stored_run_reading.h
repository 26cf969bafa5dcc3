#pragma once
// What reopening stored runs reads of them besides the figures of their rows, for the command
// line and the archive window alike: each run's diagnosis from its brief (run_brief.h) where the
// brief checks, else from its whole document, and the results texts; the store is read on the
// calling thread, the bytes taken apart on the workers.

#include <optional>
#include <string>
#include <vector>

#include "platform/number_format.h"
#include "run/document_diagnosis.h"
#include "store/results_store.h"

namespace cz {

// Of each key, what ReadDocumentDiagnosis gives of the run's stored document (without its
// diagnosis_entry): from the brief where it checks, else from the document, and then the
// run gains the brief it lacked, where the store can be written. A key without a row or whose
// document cannot be read gives a document that is no run's.
std::vector<DocumentDiagnosis> ReadStoredDiagnoses(ResultsStore& store,
                                                   const std::vector<RunKey>& keys,
                                                   unsigned workers);

// Of each key, the stored results text in this number format; nothing where there is none or
// its bytes are damaged.
std::vector<std::optional<std::vector<std::string>>> ReadStoredTexts(
    ResultsStore& store, const std::vector<RunKey>& keys, const NumberFormat& format,
    unsigned workers);

}  // namespace cz
