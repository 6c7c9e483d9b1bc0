#pragma once
// Saved objects under the data directory, one file NAME.dat each. An object type declares
// its data with VisitFields and names itself with a static TYPE_NAME; the file records that
// name, so loading a file written for another type yields nothing.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "engine/data/JsonFields.h"

namespace game {

class Serializer {
 public:
  // Nothing when the file is missing or holds another type; a damaged file is logged.
  template <class T>
  static std::optional<T> Load(const std::string& fileName);
  // Writes through a temporary file renamed over the old one, so a failed write keeps the
  // previous save. False (with `error` set) when the file cannot be written.
  template <class T>
  static bool Save(const std::string& fileName, T& object, std::string* error = nullptr);
  static void Delete(const std::string& fileName);
  static bool IsFileExist(const std::string& fileName);

  // Full path of a save; empty for a name that would leave the data directory.
  static std::string PathOf(const std::string& fileName);

 private:
  static std::optional<nlohmann::json> ReadRecord(const std::string& fileName, const char* typeName);
  static bool WriteRecord(const std::string& fileName, const char* typeName, const nlohmann::json& fields,
                          std::string* error);
  static bool ReadFields(const nlohmann::json& fields, const std::string& fileName,
                         void (*visit)(void*, engine::FieldVisitor&), void* object);
};

template <class T>
std::optional<T> Serializer::Load(const std::string& fileName) {
  auto fields = ReadRecord(fileName, T::TYPE_NAME);
  if (!fields) return std::nullopt;
  T object{};
  if (!ReadFields(*fields, fileName, [](void* o, engine::FieldVisitor& v) { static_cast<T*>(o)->VisitFields(v); },
                  &object))
    return std::nullopt;
  return object;
}

template <class T>
bool Serializer::Save(const std::string& fileName, T& object, std::string* error) {
  return WriteRecord(fileName, T::TYPE_NAME, engine::FieldsToJson(object), error);
}

}  // namespace game
