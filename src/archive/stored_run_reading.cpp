#include "archive/stored_run_reading.h"

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

#include "archive/parallel_runner.h"
#include "store/run_brief.h"

namespace cz {
namespace {

// Runs read at once from their documents (some 15 KB each): fetched together, then taken apart
// on the workers.
constexpr std::size_t kBlock = 1024;

// Briefs a worker reads in one go.
constexpr std::size_t kBriefsAtOnce = 64;

// What is being read, as the workers see it.
struct Reading {
  ResultsStore& store;
  const std::vector<RunKey>& keys;
  const StoredRunWants& wants;
  std::string format;  // FormatKey of the wanted text's
  unsigned workers;
  std::vector<StoredRunRead> read;
  std::vector<char> text_known;  // whether the key's text is read (or known to be missing)
};

// The text of stored bytes when it is in the wanted format; `damaged` set when its bytes are.
std::optional<std::vector<std::string>> TextInFormat(const std::optional<StoredText>& text,
                                                     const std::string& format, bool& damaged) {
  if (!text || text->format != format) return std::nullopt;
  std::optional<std::vector<std::string>> lines = ResultsTextOfBytes(text->bytes);
  damaged = !lines;
  return lines;
}

// A run read from its brief on a worker; nothing when the brief does not check.
std::optional<StoredRunRead> ReadFromBrief(const Reading& r, std::size_t i,
                                           const StoredBrief& brief) {
  std::optional<DocumentDiagnosis> document = ReadBrief(r.keys[i], brief);
  if (!document) return std::nullopt;
  StoredRunRead run{std::move(*document), std::nullopt};
  bool damaged = false;
  if (r.wants.text) run.text = TextInFormat(brief.text, r.format, damaged);
  if (damaged) return std::nullopt;
  return run;
}

// A run's document read on a worker, with the brief it gives.
struct DocumentRead {
  StoredRunRead run;
  std::optional<StoredBrief> brief;
};

DocumentRead ReadFromDocument(const Reading& r, std::size_t i, const StoredDocumentBytes& stored) {
  DocumentRead document{{ReadDocumentDiagnosis(DocumentOfBytes(stored)), std::nullopt},
                        std::nullopt};
  bool damaged = false;
  if (r.wants.text) document.run.text = TextInFormat(stored.text, r.format, damaged);
  // A row whose text is damaged is briefed without it, as the text is not taken from it.
  document.brief =
      BriefOfDocument(r.keys[i], document.run.document, damaged ? std::nullopt : stored.text);
  document.run.document.diagnosis_entry.reset();  // large as JSON, and kept in the brief
  return document;
}

// The keys whose briefs gave nothing, read from their rows and documents, their briefs filled in.
void ReadFromDocuments(Reading& r, const std::vector<std::size_t>& missing) {
  std::vector<StoredDocumentBytes> documents(missing.size());
  for (std::size_t k = 0; k < missing.size(); ++k) {
    documents[k] = r.store.DocumentAsStored(r.keys[missing[k]]);
  }
  std::vector<BriefFill> fills;
  RunInInputOrder<DocumentRead>(
      missing.size(), r.workers,
      [&](std::size_t k) { return ReadFromDocument(r, missing[k], documents[k]); },
      [&](std::size_t k, DocumentRead&& document) {
        const std::size_t i = missing[k];
        r.read[i] = std::move(document.run);
        r.text_known[i] = 1;
        if (document.brief) {
          fills.push_back({r.keys[i], std::move(*document.brief), std::move(documents[k])});
        }
      });
  r.store.FillBriefs(fills);
}

// The texts not read yet, from the rows alone.
void ReadTextsFromRows(Reading& r) {
  std::vector<std::size_t> rest;
  std::vector<RunKey> keys;
  for (std::size_t i = 0; i < r.keys.size(); ++i) {
    if (!r.text_known[i]) {
      rest.push_back(i);
      keys.push_back(r.keys[i]);
    }
  }
  if (rest.empty()) return;
  const std::vector<std::optional<std::string>> bytes =
      r.store.ResultsTextsAsStored(keys, *r.wants.text);
  RunInInputOrder<std::optional<std::vector<std::string>>>(
      rest.size(), r.workers,
      [&](std::size_t k) -> std::optional<std::vector<std::string>> {
        if (!bytes[k]) return std::nullopt;
        return ResultsTextOfBytes(*bytes[k]);
      },
      [&](std::size_t k, std::optional<std::vector<std::string>>&& text) {
        r.read[rest[k]].text = std::move(text);
      });
}

}  // namespace

std::vector<StoredRunRead> ReadStoredRuns(ResultsStore& store, const std::vector<RunKey>& keys,
                                          const StoredRunWants& wants, unsigned workers) {
  Reading r{store,
            keys,
            wants,
            wants.text ? FormatKey(*wants.text) : "",
            workers,
            std::vector<StoredRunRead>(keys.size()),
            std::vector<char>(keys.size(), 0)};
  // The briefs (a few kilobytes each) read on this thread, and taken apart on the workers
  // while the next are read: a few dozen at a time, since one is some tens of microseconds,
  // less than handing it over would take.
  using Briefs = std::vector<std::pair<std::size_t, StoredBrief>>;
  std::vector<char> from_brief(keys.size(), 0);  // whether read[i] came from its brief
  const auto take_apart = [&](Briefs&& briefs) {
    for (auto& [i, brief] : briefs) {
      std::optional<StoredRunRead> run = ReadFromBrief(r, i, brief);
      if (!run) continue;
      // A brief without the text in this format says nothing of the row's: asked below.
      r.text_known[i] = run->text.has_value() ? 1 : 0;
      r.read[i] = std::move(*run);
      from_brief[i] = 1;  // each worker writes the places of its own briefs
    }
  };
  bool briefs_read = true;
  WorkWhileProducing<Briefs>(
      workers,
      [&](const std::function<void(Briefs &&)>& hand_over) {
        Briefs block;
        briefs_read = store.ReadBriefs(keys, [&](std::size_t i, StoredBrief&& brief) {
          block.emplace_back(i, std::move(brief));
          if (block.size() == kBriefsAtOnce) hand_over(std::exchange(block, {}));
        });
        if (!block.empty()) hand_over(std::move(block));
      },
      take_apart);
  std::vector<std::size_t> missing;  // of `keys`
  if (!briefs_read) {
    // The store failed part-way: what its briefs gave counts for nothing.
    r.read.assign(keys.size(), StoredRunRead{});
    r.text_known.assign(keys.size(), 0);
    from_brief.assign(keys.size(), 0);
  }
  // A key listed again has what the brief of its first place gave: the same key, the same
  // brief.
  std::unordered_map<std::string, std::size_t> first;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const auto [place, added] = first.emplace(keys[i].digest + '\n' + keys[i].version, i);
    if (!added && from_brief[place->second] && !from_brief[i]) {
      r.read[i] = r.read[place->second];
      r.text_known[i] = r.text_known[place->second];
      from_brief[i] = 1;
    }
    if (!from_brief[i]) missing.push_back(i);
  }
  if (wants.diagnosis) {
    for (std::size_t start = 0; start < missing.size(); start += kBlock) {
      const std::size_t count = std::min(kBlock, missing.size() - start);
      ReadFromDocuments(r, {missing.begin() + static_cast<std::ptrdiff_t>(start),
                            missing.begin() + static_cast<std::ptrdiff_t>(start + count)});
    }
  }
  if (wants.text) ReadTextsFromRows(r);
  return std::move(r.read);
}

std::vector<DocumentDiagnosis> ReadStoredDiagnoses(ResultsStore& store,
                                                   const std::vector<RunKey>& keys,
                                                   unsigned workers) {
  std::vector<StoredRunRead> runs = ReadStoredRuns(store, keys, {true, std::nullopt}, workers);
  std::vector<DocumentDiagnosis> read;
  read.reserve(runs.size());
  for (StoredRunRead& run : runs) read.push_back(std::move(run.document));
  return read;
}

}  // namespace cz
