#pragma once
// A run's brief: what reopening a stored run takes from it besides the figures of its row, kept
// beside its JSON document so that a reopen reads a few kilobytes instead of the whole document.
// It is the document's "diagnosis" entry (an object, or null for a run without one) as JSON
// text, compressed as the documents are (document_compression.h), with a SHA-256 over the run's
// key and those bytes: a brief that was changed, cut short or moved to another run's key does
// not check, and the run's document is read instead. A brief is a cache of its document.

#include <optional>
#include <string>
#include <string_view>

#include "run/document_diagnosis.h"
#include "run/file_run.h"
#include "store/run_key.h"

namespace cz {

// A brief as the store holds it.
struct StoredBrief {
  std::string bytes;  // the compressed JSON text
  std::string check;  // BriefCheck of the key and the bytes
};

// The SHA-256 (64 lower-case hexadecimal digits) over the key and the stored bytes.
std::string BriefCheck(const RunKey& key, std::string_view bytes);

// The brief of a run whose document is kept, its diagnosis entry as the run's document has it;
// nothing when the document does not end with that entry as a run's document is written.
std::optional<StoredBrief> BriefOfRun(const RunKey& key, const FileRun& run);

// The brief of a stored document as ReadDocumentDiagnosis read it: its diagnosis entry as it
// stands there; nothing for a document that is no run's or has no such entry.
std::optional<StoredBrief> BriefOfDocument(const RunKey& key, const DocumentDiagnosis& read);

// What a reopen reads of the document, taken from its brief: a run's document with the
// diagnosis ReadDocumentDiagnosis gives of it. Nothing when the brief does not check or cannot
// be read (then the document is to be read).
std::optional<DocumentDiagnosis> ReadBrief(const RunKey& key, const StoredBrief& brief);

}  // namespace cz
