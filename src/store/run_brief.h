#pragma once
// A run's brief: what reopening a stored run takes from it besides the figures of its row, kept
// beside its JSON document so that a reopen reads a few kilobytes instead of the whole document.
// It is the document's "diagnosis" entry (an object, or null for a run without one) as
// MessagePack, compressed as the documents are (document_compression.h), and a copy of the
// run's stored results text with its number format where the row has one, with a SHA-256 over
// the run's key and all of those bytes: a brief that was changed, cut short or moved to another
// run's key does not check, and the run's document is read instead. A brief is a cache of what
// its row holds.

#include <optional>
#include <string>
#include <string_view>

#include "run/document_diagnosis.h"
#include "run/file_run.h"
#include "store/run_key.h"

namespace cz {

// A results text as the store holds it: compressed, with its number format (its decimal and
// thousands separators).
struct StoredText {
  std::string bytes;
  std::string format;
};

// A brief as the store holds it.
struct StoredBrief {
  std::string bytes;               // the compressed diagnosis entry
  std::optional<StoredText> text;  // the row's results text, when it has one
  std::string check;               // BriefCheck of the key and the rest
};

// The SHA-256 (64 lower-case hexadecimal digits) over the key and the stored bytes.
std::string BriefCheck(const RunKey& key, const StoredBrief& brief);

// The brief of a run whose document is kept, its diagnosis entry as the run's document has it,
// with the results text stored with the run; nothing when the document does not end with that
// entry as a run's document is written.
std::optional<StoredBrief> BriefOfRun(const RunKey& key, const FileRun& run,
                                      std::optional<StoredText> text);

// The brief of a stored document as ReadDocumentDiagnosis read it, its diagnosis entry as it
// stands there, with the row's results text; nothing for a document that is no run's or has no
// such entry.
std::optional<StoredBrief> BriefOfDocument(const RunKey& key, const DocumentDiagnosis& read,
                                           std::optional<StoredText> text);

// What a reopen reads of the document, taken from its brief: a run's document with the
// diagnosis ReadDocumentDiagnosis gives of it. Nothing when the brief does not check or cannot
// be read (then the document is to be read).
std::optional<DocumentDiagnosis> ReadBrief(const RunKey& key, const StoredBrief& brief);

}  // namespace cz
