#include "store/message_pack_reading.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace cz {
namespace {

using Json = nlohmann::ordered_json;

// nlohmann's SAX events turned into a value, as its own DOM parser does, but for the room given
// to each container.
class ReservingBuilder {
 public:
  // `bytes_in_all`: the length of the input; no container announces more elements than that
  // (each takes a byte at least), so a damaged header never asks for more room than the input.
  ReservingBuilder(Json& root, std::size_t bytes_in_all) : root_(root), bytes_(bytes_in_all) {}

  bool null() { return Add(nullptr), true; }
  bool boolean(bool value) { return Add(value), true; }
  bool number_integer(Json::number_integer_t value) { return Add(value), true; }
  bool number_unsigned(Json::number_unsigned_t value) { return Add(value), true; }
  bool number_float(Json::number_float_t value, const Json::string_t&) { return Add(value), true; }
  bool string(Json::string_t& value) { return Add(std::move(value)), true; }
  bool binary(Json::binary_t& value) { return Add(std::move(value)), true; }

  bool start_object(std::size_t elements) {
    Json* object = Add(Json::value_t::object);
    object->get_ref<Json::object_t&>().reserve(Room(elements));
    open_.push_back(object);
    return true;
  }

  bool key(Json::string_t& name) {
    // As the DOM parser: a name met twice keeps its first place and takes the later value.
    element_ = &open_.back()->get_ref<Json::object_t&>()[name];
    return true;
  }

  bool end_object() { return open_.pop_back(), true; }

  bool start_array(std::size_t elements) {
    Json* array = Add(Json::value_t::array);
    array->get_ref<Json::array_t&>().reserve(Room(elements));
    open_.push_back(array);
    return true;
  }

  bool end_array() { return open_.pop_back(), true; }

  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception&) {
    return false;
  }

 private:
  std::size_t Room(std::size_t elements) const {
    return elements == static_cast<std::size_t>(-1) ? 0 : std::min(elements, bytes_);
  }

  // The value put where the input says: the root, the next element of the open array, or the
  // value of the last name of the open object.
  template <class Value>
  Json* Add(Value&& value) {
    if (open_.empty()) {
      root_ = Json(std::forward<Value>(value));
      return &root_;
    }
    if (open_.back()->is_array()) {
      Json::array_t& array = open_.back()->get_ref<Json::array_t&>();
      array.emplace_back(std::forward<Value>(value));
      return &array.back();
    }
    *element_ = Json(std::forward<Value>(value));
    return element_;
  }

  Json& root_;
  std::size_t bytes_;
  std::vector<Json*> open_;  // the objects and arrays being filled, innermost last
  Json* element_ = nullptr;  // the value of the open object's last name
};

}  // namespace

Json ParseMessagePack(std::string_view bytes) {
  Json value;
  ReservingBuilder builder(value, bytes.size());
  const bool read = Json::sax_parse(bytes.data(), bytes.data() + bytes.size(), &builder,
                                    nlohmann::detail::input_format_t::msgpack, /*strict=*/true);
  if (!read) return Json(Json::value_t::discarded);
  return value;  // moved out, not copied
}

}  // namespace cz
