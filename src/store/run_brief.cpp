#include "store/run_brief.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

#include "run/diagnosis_json.h"
#include "store/document_compression.h"
#include "store/message_pack_reading.h"

namespace cz {
namespace {

using Json = nlohmann::ordered_json;

// The brief of a diagnosis entry: the entry as MessagePack, which keeps every value as the
// JSON text gives it (a double's 64 bits whole) and is read some times faster than the text.
StoredBrief BriefOfEntry(const RunKey& key, const Json& entry, std::optional<StoredText> text) {
  StoredBrief brief;
  const std::vector<std::uint8_t> packed = Json::to_msgpack(entry);
  brief.bytes = CompressDocument(
      std::string_view(reinterpret_cast<const char*>(packed.data()), packed.size()));
  brief.text = std::move(text);
  brief.check = BriefCheck(key, brief);
  return brief;
}

// A part of the checked bytes: its length first, so that no two briefs run together alike.
void AppendPart(std::string& checked, std::string_view part) {
  checked.append(std::to_string(part.size())).append(1, ':').append(part);
}

}  // namespace

std::string BriefCheck(const RunKey& key, const StoredBrief& brief) {
  std::string checked;
  checked.reserve(key.digest.size() + key.version.size() + brief.bytes.size() +
                  (brief.text ? brief.text->bytes.size() : 0) + 64);
  AppendPart(checked, key.digest);
  AppendPart(checked, key.version);
  AppendPart(checked, brief.bytes);
  if (brief.text) {
    AppendPart(checked, brief.text->format);
    AppendPart(checked, brief.text->bytes);
  }
  return Sha256Hex(checked);
}

std::optional<StoredBrief> BriefOfRun(const RunKey& key, const FileRun& run,
                                      std::optional<StoredText> text) {
  const Json entry = run.diagnosis ? DiagnosisJson(*run.diagnosis) : Json(nullptr);
  // Only where the document says so itself, as a run's document is written (JsonText): its
  // state a top-level object and this entry its last, after the others. Another document's
  // brief is made when it is first read.
  Json last = Json::object();
  last["diagnosis"] = entry;
  std::string written;  // {, the entry at the top level, }
  try {
    // As JsonText writes it, but for a text that is not UTF-8, which the document has
    // replaced and the brief would not.
    written = last.dump(2, ' ', false, Json::error_handler_t::strict) + "\n";
  } catch (const Json::type_error&) {
    return std::nullopt;
  }
  const std::string_view tail = std::string_view(written).substr(1);
  const std::string_view document = run.document;
  if (!document.starts_with('{') || !document.ends_with(tail) ||
      document.size() < tail.size() + 2 || document[document.size() - tail.size() - 1] != ',' ||
      document.find("\n  \"state\": {") == std::string_view::npos) {
    return std::nullopt;
  }
  return BriefOfEntry(key, entry, std::move(text));
}

std::optional<StoredBrief> BriefOfDocument(const RunKey& key, const DocumentDiagnosis& read,
                                           std::optional<StoredText> text) {
  if (!read.is_run_document || !read.diagnosis_entry) return std::nullopt;
  return BriefOfEntry(key, *read.diagnosis_entry, std::move(text));
}

std::optional<DocumentDiagnosis> ReadBrief(const RunKey& key, const StoredBrief& brief) {
  if (brief.check != BriefCheck(key, brief)) return std::nullopt;
  const std::optional<std::string> text = UncompressDocument(brief.bytes);
  if (!text) return std::nullopt;
  Json entry = ParseMessagePack(*text);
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
