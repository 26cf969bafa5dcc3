#include "data/field_schema.h"

#include <map>

namespace cz {
namespace {

std::string ArrayShape(std::size_t n) { return "array 1.." + std::to_string(n); }

std::string MatrixShape(std::size_t rows, std::size_t columns) {
  return "matrix 1.." + std::to_string(rows) + " x 1.." + std::to_string(columns);
}

std::vector<FieldDescription> BuildSchema() {
  std::vector<FieldDescription> fields;
  std::string stage;
#define CZ_STAGE(text) stage = text;
#define CZ_REAL(name, unit, doc) fields.push_back({#name, unit, doc, stage, "scalar", 1});
#define CZ_INT(name, unit, doc) fields.push_back({#name, unit, doc, stage, "scalar", 1});
#define CZ_TEXT(name, unit, doc) fields.push_back({#name, unit, doc, stage, "scalar", 1});
#define CZ_REALS(name, n, unit, doc) fields.push_back({#name, unit, doc, stage, ArrayShape(n), n});
#define CZ_INTS(name, n, unit, doc) fields.push_back({#name, unit, doc, stage, ArrayShape(n), n});
#define CZ_MATRIX(name, rows, columns, unit, doc) \
  fields.push_back({#name, unit, doc, stage, MatrixShape(rows, columns), (rows) * (columns)});
#include "data/state_fields.inc"
#undef CZ_STAGE
#undef CZ_REAL
#undef CZ_INT
#undef CZ_TEXT
#undef CZ_REALS
#undef CZ_INTS
#undef CZ_MATRIX
  return fields;
}

}  // namespace

const std::vector<FieldDescription>& FieldSchema() {
  static const std::vector<FieldDescription> schema = BuildSchema();
  return schema;
}

const FieldDescription* FindField(const std::string& name) {
  static const std::map<std::string, const FieldDescription*> index = [] {
    std::map<std::string, const FieldDescription*> map;
    for (const FieldDescription& field : FieldSchema()) map.emplace(field.name, &field);
    return map;
  }();
  const auto found = index.find(name);
  return found == index.end() ? nullptr : found->second;
}

}  // namespace cz
