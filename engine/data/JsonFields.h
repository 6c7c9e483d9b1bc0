#pragma once
// Field visitors over JSON: the reader used by scene, prefab and asset files, and the writer
// used by dumps.

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "engine/data/DataError.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/JsonRead.h"

namespace engine {

// A reference met while reading, bound once every object of the file exists.
struct PendingRef {
  std::string path;  // "objectId/Child/Path"
  std::function<bool(GameObject*)> bind;
  std::string expectedType;
  DataError where;
};

class JsonFieldReader final : public FieldVisitor {
 public:
  // Reads fields of `node`; faults go to `context`. References are appended to `refs`
  // (when null, a reference in the data is an error: assets cannot point into scenes).
  JsonFieldReader(const nlohmann::json& node, const DataContext& context, std::vector<PendingRef>* refs);

  // Reports keys of the root node that no field consumed (typos), except `ignored` ones.
  void CheckUnknownKeys(const std::vector<std::string>& ignored);

  void Visit(const char* name, bool& v) override;
  void Visit(const char* name, int& v) override;
  void Visit(const char* name, int64_t& v) override;
  void Visit(const char* name, float& v) override;
  void Visit(const char* name, double& v) override;
  void Visit(const char* name, std::string& v) override;
  void Visit(const char* name, Vec2& v) override;
  void Visit(const char* name, Vec3& v) override;
  void Visit(const char* name, Vec4& v) override;
  void Visit(const char* name, Quat& v) override;
  void Visit(const char* name, Color& v) override;
  void VisitEnum(const char* name, int& v, const EnumInfo& info) override;
  void VisitRef(const char* name, RefAccess& ref) override;
  void VisitAsset(const char* name, AssetAccess& asset) override;
  void VisitList(const char* name, ListAccess& list) override;
  void VisitStruct(const char* name, StructAccess& s) override;

 private:
  struct Frame {
    const nlohmann::json* node;
    std::string path;
    std::vector<std::string> seen;
  };
  const nlohmann::json* Enter(const char* name, std::string& fieldPath);
  void Error(const std::string& field, const std::string& message);
  template <size_t N>
  bool ReadFloats(const char* name, float (&out)[N], size_t& count, std::string& fieldPath);
  void CheckFrameKeys(const Frame& f, const std::vector<std::string>& ignored);

  DataContext _context;
  std::vector<PendingRef>* _refs;
  std::vector<Frame> _frames;
};

class JsonFieldWriter final : public FieldVisitor {
 public:
  explicit JsonFieldWriter(nlohmann::json& out);
  void Visit(const char* name, bool& v) override;
  void Visit(const char* name, int& v) override;
  void Visit(const char* name, int64_t& v) override;
  void Visit(const char* name, float& v) override;
  void Visit(const char* name, double& v) override;
  void Visit(const char* name, std::string& v) override;
  void Visit(const char* name, Vec2& v) override;
  void Visit(const char* name, Vec3& v) override;
  void Visit(const char* name, Vec4& v) override;
  void Visit(const char* name, Quat& v) override;
  void Visit(const char* name, Color& v) override;
  void VisitEnum(const char* name, int& v, const EnumInfo& info) override;
  void VisitRef(const char* name, RefAccess& ref) override;
  void VisitAsset(const char* name, AssetAccess& asset) override;
  void VisitList(const char* name, ListAccess& list) override;
  void VisitStruct(const char* name, StructAccess& s) override;

 private:
  nlohmann::json& Slot(const char* name);
  std::vector<nlohmann::json*> _stack;
};

// Dumps every field of a component (or any visitable) as JSON.
template <class T>
nlohmann::json FieldsToJson(T& visitable) {
  nlohmann::json j = nlohmann::json::object();
  JsonFieldWriter w(j);
  visitable.VisitFields(w);
  return j;
}


}  // namespace engine
