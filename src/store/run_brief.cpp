#include "store/run_brief.h"

#include <nlohmann/json.hpp>

#include "run/diagnosis_json.h"
#include "run/state_json.h"
#include "store/document_compression.h"

namespace cz {
namespace {

using Json = nlohmann::ordered_json;

// The brief of a diagnosis entry: its JSON text, with invalid UTF-8 replaced as the document's
// own text has it, so that reading either gives the same entry.
StoredBrief BriefOfEntry(const RunKey& key, const Json& entry) {
  StoredBrief brief;
  brief.bytes = CompressDocument(entry.dump(-1, ' ', false, Json::error_handler_t::replace));
  brief.check = BriefCheck(key, brief.bytes);
  return brief;
}

}  // namespace

std::string BriefCheck(const RunKey& key, std::string_view bytes) {
  std::string checked;
  checked.reserve(key.digest.size() + key.version.size() + bytes.size() + 2);
  checked.append(key.digest).append(1, '\n').append(key.version).append(1, '\n').append(bytes);
  return Sha256Hex(checked);
}

std::optional<StoredBrief> BriefOfRun(const RunKey& key, const FileRun& run) {
  const Json entry = run.diagnosis ? DiagnosisJson(*run.diagnosis) : Json(nullptr);
  // Only where the document says so itself, as a run's document is written (JsonText): its
  // state a top-level object and this entry its last, after the others. Another document's
  // brief is made when it is first read.
  Json last = Json::object();
  last["diagnosis"] = entry;
  const std::string written = JsonText(last);  // {, the entry at the top level, }
  const std::string_view tail = std::string_view(written).substr(1);
  const std::string_view document = run.document;
  if (!document.starts_with('{') || !document.ends_with(tail) ||
      document.size() < tail.size() + 2 || document[document.size() - tail.size() - 1] != ',' ||
      document.find("\n  \"state\": {") == std::string_view::npos) {
    return std::nullopt;
  }
  return BriefOfEntry(key, entry);
}

std::optional<StoredBrief> BriefOfDocument(const RunKey& key, const DocumentDiagnosis& read) {
  if (!read.is_run_document || !read.diagnosis_entry) return std::nullopt;
  return BriefOfEntry(key, *read.diagnosis_entry);
}

std::optional<DocumentDiagnosis> ReadBrief(const RunKey& key, const StoredBrief& brief) {
  if (brief.check != BriefCheck(key, brief.bytes)) return std::nullopt;
  const std::optional<std::string> text = UncompressDocument(brief.bytes);
  if (!text) return std::nullopt;
  Json entry = Json::parse(*text, nullptr, false);
  if (entry.is_discarded()) return std::nullopt;
  // The document as ReadDocumentDiagnosis reads it: the state left out, the entry as it is.
  Json document = Json::object();
  document["state"] = Json::object();
  document["diagnosis"] = std::move(entry);
  DocumentDiagnosis read;
  read.is_run_document = true;
  read.diagnosis = DiagnosisOfJson(document);
  return read;
}

}  // namespace cz
