/*
 * Saves objects as CBOR files, each a record with a "type" name and the object's "fields". Names
 * become paths through PathOf, where an empty result means refused. Loading takes two steps:
 * ReadRecord checks the record and returns its fields, then ReadFields applies them to an object.
 * WriteRecord builds the same record in the other direction.
 */
#include "game/core/Serializer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/data/JsonRead.h"
#include "engine/log/Log.h"

namespace game {

namespace fs = std::filesystem;

std::string Serializer::PathOf(const std::string& fileName) {
  // Names come from code, but a separator or ".." must never reach outside the directory.
  if (fileName.empty() || fileName.find('/') != std::string::npos || fileName.find('\\') != std::string::npos ||
      fileName == "." || fileName == "..")
    return "";
  return engine::Application::persistentDataPath() + "/" + fileName + ".dat";
}

bool Serializer::IsFileExist(const std::string& fileName) {
  const std::string path = PathOf(fileName);
  std::error_code ec;
  // With the error code overload a failed query counts as absent instead of throwing. A directory
  // of that name does not count as a save.
  return !path.empty() && fs::is_regular_file(path, ec);
}

void Serializer::Delete(const std::string& fileName) {
  const std::string path = PathOf(fileName);
  if (path.empty()) {
    engine::Log::Error("Serializer: refused to delete save '{}': not a plain file name", fileName);
    return;
  }
  std::error_code ec;
  // For a missing file remove returns false without setting ec, so the two failures are told apart
  // in the message.
  if (!fs::remove(path, ec) || ec)
    engine::Log::Error("Serializer: cannot delete '{}': {}", path, ec ? ec.message() : "no such file");
}

std::optional<nlohmann::json> Serializer::ReadRecord(const std::string& fileName, const char* typeName) {
  // A save that does not exist yet is an ordinary case and is not logged.
  if (!IsFileExist(fileName)) return std::nullopt;
  const std::string path = PathOf(fileName);
  std::string bytes;
  std::string error;
  if (engine::ReadWholeFile(path, engine::SERVICE_FILE_LIMIT, bytes, error) != engine::ReadStatus::Ok) {
    engine::Log::Error("Serializer: cannot open '{}': {}", path, error);
    return std::nullopt;
  }
  nlohmann::json record;
  if (!engine::ParseCbor(std::vector<uint8_t>(bytes.begin(), bytes.end()), engine::SERVICE_JSON.maxDepth, record, error)) {
    engine::Log::Error("Serializer: '{}' is not a saved object: {}", path, error);
    return std::nullopt;
  }
  // The order matters: the key is looked up before operator[], which would insert a null entry for
  // a missing one.
  if (!record.is_object() || !record.contains("type") || !record["type"].is_string() || !record.contains("fields")) {
    engine::Log::Error("Serializer: '{}' is not a saved object", path);
    return std::nullopt;
  }
  if (record["type"].get<std::string>() != typeName) return std::nullopt;  // another type: no message
  return record["fields"];
}

bool Serializer::ReadFields(const nlohmann::json& fields, const std::string& fileName,
                            void (*visit)(void*, engine::FieldVisitor&), void* object) {
  std::vector<engine::DataError> errors;
  engine::DataContext context{PathOf(fileName), "", "", &errors};
  engine::JsonFieldReader reader(fields, context, nullptr);
  visit(object, reader);
  // Errors are examined only after the whole visit, so one message lists them all, and on false
  // the object may already hold some of the new values.
  if (!errors.empty()) {
    engine::Log::Error("Serializer: {}", engine::JoinErrors(errors));
    return false;
  }
  return true;
}

bool Serializer::WriteRecord(const std::string& fileName, const char* typeName, const nlohmann::json& fields,
                             std::string* error) {
  auto fail = [&](const std::string& message) {
    if (error) *error = message;
    return false;
  };
  const std::string path = PathOf(fileName);
  if (path.empty()) return fail("'" + fileName + "' is not a plain file name");
  const auto bytes = nlohmann::json::to_cbor(nlohmann::json{{"type", typeName}, {"fields", fields}});
  // Written next to the target and renamed over it at the end, so a failed write leaves the
  // previous save in place.
  const std::string tmp = path + ".tmp";
  {
    // The enclosing block closes the stream before the rename.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return fail("cannot open '" + tmp + "' for writing");
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushed before the check, since a full disk may show only when the buffer is written out.
    out.flush();
    if (!out) return fail("cannot write '" + tmp + "'");
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  if (ec) return fail("cannot replace '" + path + "': " + ec.message());
  return true;
}

}  // namespace game
