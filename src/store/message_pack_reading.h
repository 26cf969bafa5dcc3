#pragma once
// MessagePack read into a JSON value as nlohmann's from_msgpack reads it (strict: nothing may
// follow the value), built in place: each object and array is given the room its MessagePack
// header announces before its first element, so that no element is copied when its container
// grows, and the value is handed back without a copy. A reopen reads one diagnosis entry (some
// hundreds of values) per stored run this way.

#include <string_view>

#include <nlohmann/json.hpp>

namespace cz {

// The value of `bytes`; a discarded value when they are no MessagePack or something follows it.
nlohmann::ordered_json ParseMessagePack(std::string_view bytes);

}  // namespace cz
