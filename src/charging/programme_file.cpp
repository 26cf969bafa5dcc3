#include "charging/programme_file.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <set>
#include <sstream>

#include "charging/text_input.h"

namespace cz::charging {
namespace {

struct Range {
  double low;
  double high;
  const char* unit;
};

// A value as the file writes it: six decimals at most, trailing zeros dropped, one kept.
std::string FormatNumber(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6f", value);
  std::string text = buffer;
  while (text.size() > 2 && text.back() == '0' && text[text.size() - 2] != '.') text.pop_back();
  return text;
}

class Parser {
 public:
  explicit Parser(const std::string& file) : file_(file) {}

  Programme Parse(const std::string& text) {
    std::istringstream lines(text);
    std::string raw;
    while (std::getline(lines, raw)) {
      ++line_;
      const auto hash = raw.find('#');
      const std::string content = Trim(hash == std::string::npos ? raw : raw.substr(0, hash));
      if (content.empty()) continue;
      if (!format_seen_) {
        ParseFormat(content);
      } else if (content.front() == '[') {
        ParseSection(content);
      } else {
        ParseKey(content);
      }
    }
    if (!format_seen_)
      Fail(0, std::string("no format line; the first line must be \"format = ") + kProgrammeFormat +
                  "\"");
    Finish();
    return programme_;
  }

 private:
  [[noreturn]] void Fail(int line, const std::string& text) const {
    throw ProgrammeError(file_, line, text);
  }
  [[noreturn]] void Fail(const std::string& text) const { Fail(line_, text); }

  void SplitKey(const std::string& content, std::string& key, std::string& value) const {
    const auto equals = content.find('=');
    if (equals == std::string::npos) Fail("expected \"key = value\", found \"" + content + "\"");
    key = Trim(content.substr(0, equals));
    value = Trim(content.substr(equals + 1));
    if (key.empty()) Fail("a value without a key");
    if (value.empty()) Fail("key \"" + key + "\" has no value");
  }

  void ParseFormat(const std::string& content) {
    std::string key, value;
    SplitKey(content, key, value);
    if (key != "format" || value != kProgrammeFormat) {
      Fail(std::string("the first line must be \"format = ") + kProgrammeFormat + "\"");
    }
    format_seen_ = true;
  }

  void ParseSection(const std::string& content) {
    if (content.back() != ']') Fail("a section header must end with \"]\"");
    const std::string name = Trim(content.substr(1, content.size() - 2));
    if (!seen_sections_.insert(name).second) Fail("section [" + name + "] appears twice");
    section_ = name;
    keys_.clear();
    batch_ = nullptr;
    if (name.rfind("batch ", 0) == 0) {
      const std::string batch_name = Trim(name.substr(6));
      if (batch_name.empty() || batch_name.find_first_of(" \t:") != std::string::npos) {
        Fail("a batch name is one word, as in [batch C]");
      }
      programme_.batches.push_back(Batch{batch_name, Material::kCoke, {}, line_});
      batch_ = &programme_.batches.back();
      return;
    }
    static const std::set<std::string> kSections = {"chute", "coke", "ore", "stockline",
                                                    "sequence"};
    if (!kSections.count(name)) {
      Fail("unknown section [" + name +
           "]; the sections are [chute], [coke], [ore], [stockline], [batch NAME], [sequence]");
    }
  }

  double Number(const std::string& key, const std::string& value, Range range) const {
    double number = 0.0;
    if (!ParseDecimal(value, number)) {
      Fail("\"" + value + "\" is not a number for " + key +
           " (digits with a decimal point, as 3.0)");
    }
    if (number < range.low || number > range.high) {
      Fail(key + " = " + value + " is outside " + FormatNumber(range.low) + " to " +
           FormatNumber(range.high) + " " + range.unit);
    }
    return number;
  }

  void ParseKey(const std::string& content) {
    std::string key, value;
    SplitKey(content, key, value);
    if (section_.empty()) Fail("key \"" + key + "\" before any section");
    if (!keys_.insert(key).second) Fail("key \"" + key + "\" appears twice in [" + section_ + "]");
    if (batch_ != nullptr) return BatchKey(key, value);
    if (section_ == "chute") return ChuteKey(key, value);
    if (section_ == "coke") return MaterialKey(programme_.coke, key, value);
    if (section_ == "ore") return MaterialKey(programme_.ore, key, value);
    if (section_ == "stockline") return StocklineKey(key, value);
    SequenceKey(key, value);
  }

  [[noreturn]] void UnknownKey(const std::string& key, const char* known) const {
    Fail("unknown key \"" + key + "\" in [" + section_ + "]; the keys are " + known);
  }

  void ChuteKey(const std::string& key, const std::string& value) {
    Programme& p = programme_;
    if (key == "length_m") {
      p.chute_length_m = Number(key, value, {0.5, 8.0, "m"});
    } else if (key == "tilt_height_m") {
      p.tilt_height_m = Number(key, value, {0.0, 10.0, "m"});
    } else if (key == "rotation_rpm") {
      p.rotation_rpm = Number(key, value, {0.0, 20.0, "rpm"});
    } else if (key == "entry_speed_m_s") {
      p.entry_speed_m_s = Number(key, value, {0.0, 20.0, "m/s"});
    } else if (key == "normal_force") {
      if (value == "vector") {
        p.normal_force = NormalForce::kVector;
      } else if (value == "sum") {
        p.normal_force = NormalForce::kSum;
      } else {
        Fail("normal_force is \"vector\" or \"sum\", not \"" + value + "\"");
      }
    } else {
      UnknownKey(key, "length_m, tilt_height_m, rotation_rpm, entry_speed_m_s, normal_force");
    }
  }

  void MaterialKey(MaterialProperties& m, const std::string& key, const std::string& value) {
    if (key == "friction") {
      m.friction = Number(key, value, {0.0, 1.5, ""});
    } else if (key == "repose_inner_deg") {
      m.repose_inner_deg = Number(key, value, {5.0, 60.0, "degrees"});
    } else if (key == "repose_outer_deg") {
      m.repose_outer_deg = Number(key, value, {5.0, 60.0, "degrees"});
    } else {
      UnknownKey(key, "friction, repose_inner_deg, repose_outer_deg");
    }
  }

  void StocklineKey(const std::string& key, const std::string& value) {
    if (key == "level_m") {
      programme_.stockline_m = Number(key, value, {0.0, 10.0, "m"});
    } else if (key == "rod_radius_m") {
      programme_.stock_rod_radius_m = Number(key, value, {0.0, 10.0, "m"});
    } else {
      UnknownKey(key, "level_m, rod_radius_m");
    }
  }

  void SequenceKey(const std::string& key, const std::string& value) {
    if (key != "order") UnknownKey(key, "order");
    sequence_line_ = line_;
    std::istringstream names(value);
    std::string name;
    while (names >> name) {
      if (programme_.sequence.size() == kMaxBatchesPerCharge) {
        Fail("the order holds at most " + std::to_string(kMaxBatchesPerCharge) +
             " batches a charge");
      }
      programme_.sequence.push_back(name);
    }
  }

  void BatchKey(const std::string& key, const std::string& value) {
    if (key == "material") {
      if (value == "coke") {
        batch_->material = Material::kCoke;
      } else if (value == "ore") {
        batch_->material = Material::kOre;
      } else {
        Fail("material is \"coke\" or \"ore\", not \"" + value + "\"");
      }
    } else if (key == "positions") {
      std::istringstream items(value);
      std::string item;
      while (items >> item) {
        if (batch_->positions.size() == kMaxPositionsPerBatch) {
          Fail("a batch has at most " + std::to_string(kMaxPositionsPerBatch) + " positions");
        }
        batch_->positions.push_back(Position(item));
      }
    } else {
      UnknownKey(key, "material, positions");
    }
    if (key == "material") material_seen_.insert(batch_->name);
  }

  // ANGLE:ROTATIONS, as 38.5:3.
  ChutePosition Position(const std::string& item) const {
    const auto colon = item.find(':');
    if (colon == std::string::npos) {
      Fail("position \"" + item + "\" is not ANGLE:ROTATIONS, as 38:3");
    }
    ChutePosition position;
    position.angle_deg =
        Number("the chute angle", item.substr(0, colon), {0.0, kMaxChuteAngleDeg, "degrees"});
    const std::string rotations = item.substr(colon + 1);
    int count = 0;
    const auto result =
        std::from_chars(rotations.data(), rotations.data() + rotations.size(), count);
    if (result.ec != std::errc() || result.ptr != rotations.data() + rotations.size()) {
      Fail("rotations \"" + rotations + "\" in \"" + item + "\" are not a whole number");
    }
    if (count < kMinRotations || count > kMaxRotations) {
      Fail("rotations " + rotations + " in \"" + item + "\" are outside 1 to 20");
    }
    position.rotations = count;
    return position;
  }

  void Finish() {
    for (const Batch& batch : programme_.batches) {
      if (!material_seen_.count(batch.name)) {
        Fail(batch.source_line, "[batch " + batch.name + "] has no material (coke or ore)");
      }
      if (batch.positions.empty()) {
        Fail(batch.source_line, "[batch " + batch.name + "] has no positions");
      }
    }
    if (programme_.sequence.empty()) {
      Fail(sequence_line_, "no charging order: give [sequence] with order = NAME NAME ...");
    }
    bool coke = false, ore = false;
    for (const std::string& name : programme_.sequence) {
      const Batch* batch = Find(name);
      if (batch == nullptr)
        Fail(sequence_line_,
             "the order names batch \"" + name + "\", which has no [batch " + name + "]");
      (batch->material == Material::kCoke ? coke : ore) = true;
    }
    if (!coke || !ore) Fail(sequence_line_, "the order needs at least one coke and one ore batch");
  }

  const Batch* Find(const std::string& name) const {
    for (const Batch& batch : programme_.batches) {
      if (batch.name == name) return &batch;
    }
    return nullptr;
  }

  std::string file_;
  int line_ = 0;
  bool format_seen_ = false;
  std::string section_;
  std::set<std::string> seen_sections_;
  std::set<std::string> keys_;
  std::set<std::string> material_seen_;
  Batch* batch_ = nullptr;
  int sequence_line_ = 0;
  Programme programme_{ProgrammeWithoutBatches()};

  static Programme ProgrammeWithoutBatches() {
    Programme p;
    p.batches.clear();
    p.sequence.clear();
    return p;
  }
};

std::string PositionsText(const Batch& batch) {
  std::string text;
  for (const ChutePosition& p : batch.positions) {
    if (!text.empty()) text += ' ';
    text += FormatNumber(p.angle_deg) + ':' + std::to_string(p.rotations);
  }
  return text;
}

}  // namespace

ProgrammeError::ProgrammeError(const std::string& file, int line, const std::string& text)
    : std::runtime_error(line > 0 ? file + ", line " + std::to_string(line) + ": " + text
                                  : file + ": " + text),
      line_(line) {}

Programme ParseProgramme(const std::string& text, const std::string& file) {
  Parser parser(file);
  return parser.Parse(text);
}

Programme ReadProgrammeFile(const std::string& path) {
  std::string why;
  const std::optional<std::string> text = ReadSmallFile(path, why);
  if (!text) throw ProgrammeError(path, 0, why);
  return ParseProgramme(*text, path);
}

std::string FormatProgramme(const Programme& p) {
  std::ostringstream out;
  out << "format = " << kProgrammeFormat << "\n\n[chute]\n"
      << "length_m = " << FormatNumber(p.chute_length_m) << "\n"
      << "tilt_height_m = " << FormatNumber(p.tilt_height_m) << "\n"
      << "rotation_rpm = " << FormatNumber(p.rotation_rpm) << "\n"
      << "entry_speed_m_s = " << FormatNumber(p.entry_speed_m_s) << "\n"
      << "normal_force = " << (p.normal_force == NormalForce::kVector ? "vector" : "sum") << "\n";
  for (const auto& [name, m] : {std::pair{"coke", p.coke}, std::pair{"ore", p.ore}}) {
    out << "\n[" << name << "]\n"
        << "friction = " << FormatNumber(m.friction) << "\n"
        << "repose_inner_deg = " << FormatNumber(m.repose_inner_deg) << "\n"
        << "repose_outer_deg = " << FormatNumber(m.repose_outer_deg) << "\n";
  }
  out << "\n[stockline]\n"
      << "level_m = " << FormatNumber(p.stockline_m) << "\n"
      << "rod_radius_m = " << FormatNumber(p.stock_rod_radius_m) << "\n";
  for (const Batch& batch : p.batches) {
    out << "\n[batch " << batch.name << "]\n"
        << "material = " << (batch.material == Material::kCoke ? "coke" : "ore") << "\n"
        << "positions = " << PositionsText(batch) << "\n";
  }
  out << "\n[sequence]\norder =";
  for (const std::string& name : p.sequence) out << ' ' << name;
  out << "\n";
  return out.str();
}

}  // namespace cz::charging
