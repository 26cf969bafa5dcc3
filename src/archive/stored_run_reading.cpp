#include "archive/stored_run_reading.h"

#include <algorithm>
#include <utility>

#include "archive/parallel_runner.h"
#include "store/run_brief.h"

namespace cz {
namespace {

// Keys read at once: their briefs and documents (some 15 KB each) fetched together, then taken
// apart on the workers.
constexpr std::size_t kBlock = 1024;

// A run's document read on a worker, with the brief it gives.
struct DocumentRead {
  DocumentDiagnosis read;
  std::optional<StoredBrief> brief;
};

DocumentRead ReadDocument(const RunKey& key, const StoredDocumentBytes& stored) {
  DocumentRead document{ReadDocumentDiagnosis(DocumentOfBytes(stored)), std::nullopt};
  document.brief = BriefOfDocument(key, document.read);
  document.read.diagnosis_entry.reset();  // large as JSON, and kept in the brief
  return document;
}

// The keys of one block whose briefs gave nothing: read from their documents, their briefs
// filled in.
void ReadFromDocuments(ResultsStore& store, const std::vector<RunKey>& keys,
                       const std::vector<std::size_t>& missing, unsigned workers,
                       std::vector<DocumentDiagnosis>& read) {
  std::vector<StoredDocumentBytes> documents(missing.size());
  for (std::size_t k = 0; k < missing.size(); ++k) {
    documents[k] = store.DocumentAsStored(keys[missing[k]]);
  }
  std::vector<BriefFill> fills;
  RunInInputOrder<DocumentRead>(
      missing.size(), workers,
      [&](std::size_t k) { return ReadDocument(keys[missing[k]], documents[k]); },
      [&](std::size_t k, DocumentRead&& document) {
        read[missing[k]] = std::move(document.read);
        if (document.brief) {
          fills.push_back({keys[missing[k]], std::move(*document.brief), std::move(documents[k])});
        }
      });
  store.FillBriefs(fills);
}

}  // namespace

std::vector<DocumentDiagnosis> ReadStoredDiagnoses(ResultsStore& store,
                                                   const std::vector<RunKey>& keys,
                                                   unsigned workers) {
  std::vector<DocumentDiagnosis> read(keys.size());
  for (std::size_t start = 0; start < keys.size(); start += kBlock) {
    const std::size_t count = std::min(kBlock, keys.size() - start);
    const std::vector<RunKey> block(keys.begin() + static_cast<std::ptrdiff_t>(start),
                                    keys.begin() + static_cast<std::ptrdiff_t>(start + count));
    const std::vector<std::optional<StoredBrief>> briefs = store.Briefs(block);
    std::vector<std::size_t> missing;  // of `keys`
    RunInInputOrder<std::optional<DocumentDiagnosis>>(
        count, workers,
        [&](std::size_t k) -> std::optional<DocumentDiagnosis> {
          if (!briefs[k]) return std::nullopt;
          return ReadBrief(block[k], *briefs[k]);
        },
        [&](std::size_t k, std::optional<DocumentDiagnosis>&& brief) {
          if (brief) {
            read[start + k] = std::move(*brief);
          } else {
            missing.push_back(start + k);
          }
        });
    if (!missing.empty()) ReadFromDocuments(store, keys, missing, workers, read);
  }
  return read;
}

std::vector<std::optional<std::vector<std::string>>> ReadStoredTexts(
    ResultsStore& store, const std::vector<RunKey>& keys, const NumberFormat& format,
    unsigned workers) {
  std::vector<std::optional<std::vector<std::string>>> texts(keys.size());
  for (std::size_t start = 0; start < keys.size(); start += kBlock) {
    const std::size_t count = std::min(kBlock, keys.size() - start);
    const std::vector<std::optional<std::string>> bytes =
        store.ResultsTextsAsStored({keys.begin() + static_cast<std::ptrdiff_t>(start),
                                    keys.begin() + static_cast<std::ptrdiff_t>(start + count)},
                                   format);
    RunInInputOrder<std::optional<std::vector<std::string>>>(
        count, workers,
        [&](std::size_t k) -> std::optional<std::vector<std::string>> {
          if (!bytes[k]) return std::nullopt;
          return ResultsTextOfBytes(*bytes[k]);
        },
        [&](std::size_t k, std::optional<std::vector<std::string>>&& text) {
          texts[start + k] = std::move(text);
        });
  }
  return texts;
}

}  // namespace cz
