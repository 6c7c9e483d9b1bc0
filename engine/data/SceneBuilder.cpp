/*
 * Builds object trees from parsed JSON in two passes. BuildObject walks the document depth first,
 * creating objects and components, recording ids and queuing references; ResolveRefs then binds
 * the queue, so a reference may point to an object that comes later in the file. Faults are
 * reported and the walk goes on, so one run can list many of them. BuildScene and BuildObjectTree
 * compare the error count before and after, and destroy what was built if it changed. Prefab
 * instances copy a template from PrefabLibrary, which may in turn call BuildObjectTree.
 */
#include "engine/data/SceneBuilder.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/JsonFields.h"
#include "engine/data/PrefabLibrary.h"

namespace engine {

using nlohmann::json;

namespace {

// CheckKeys reports a key that is not listed here, so a key newly read by BuildObject must be
// added. One newly read by ReadHeader belongs in the instance list below as well.
const std::vector<std::string> OBJECT_KEYS = {"name",  "id",        "tag",           "layer",      "active",
                                              "position", "rotation", "scale",       "transform",  "transformType",
                                              "components", "children", "prefab",    "overrides"};
const std::vector<std::string> PREFAB_INSTANCE_KEYS = {"prefab", "name", "id", "active", "position", "rotation",
                                                       "scale", "tag", "layer", "overrides"};

// Objects and components one file may make: far above any scene or prefab (a level holds a
// few hundred), far below what a file within the size limit could otherwise ask for.
constexpr size_t MAX_ENTITIES = 100000;

// Working state of one document. BuildScene and BuildObjectTree make a new one per call, so ids,
// references and the entity count do not reach into a nested prefab's file. The object pointers do
// not own, and errors points at the caller's vector.
struct BuildContext {
  std::string file;
  std::vector<DataError>* errors;
  std::unordered_map<std::string, GameObject*> ids;
  std::unordered_set<std::string> duplicateIds;
  std::vector<PendingRef> refs;
  std::vector<GameObject*> built;  // roots made so far, for clean-up on failure
  size_t entities = 0;             // objects and components made so far

  // Counts one more object or component; false (said once) past MAX_ENTITIES.
  bool Afford(const std::string& objectPath) {
    // Counts before the object exists. Number 100000 passes, number 100001 is reported, and later
    // ones fail quietly. A prefab instance counts as one, whatever its template holds.
    if (++entities <= MAX_ENTITIES) return true;
    if (entities == MAX_ENTITIES + 1)
      Report(objectPath, "", "", fmt::format("more than {} objects and components in one file", MAX_ENTITIES));
    return false;
  }

  void Report(const std::string& objectPath, const std::string& component, const std::string& field,
              const std::string& message) {
    AddDataError(*errors, DataError{file, objectPath, component, field, message});
  }
};

std::string Describe(const json& j) {
  switch (j.type()) {
    case json::value_t::string: return "a string";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: return "a number";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    case json::value_t::null: return "null";
    default: return "a value";
  }
}

// Applies the keys that plain objects and prefab instances share. An absent key leaves the object
// as it is, which for an instance means whatever the copy came with.
void ReadHeader(const json& d, GameObject* go, const std::string& path, BuildContext& ctx) {
  if (auto it = d.find("tag"); it != d.end()) {
    if (it->is_string()) go->SetTag(it->get<std::string>());
    else ctx.Report(path, "", "tag", "expected a string, got " + Describe(*it));
  }
  if (auto it = d.find("layer"); it != d.end()) {
    // The parser stores whole numbers from zero up as unsigned, so -1 and 2.0 fail this test and
    // are reported, as is a number at or past Layers::COUNT.
    if (it->is_number_unsigned() && it->get<uint64_t>() < static_cast<uint64_t>(Layers::COUNT)) {
      go->SetLayer(static_cast<int>(it->get<uint64_t>()));
    } else if (it->is_string() && Layers::NameToLayer(it->get<std::string>()) >= 0) {
      go->SetLayer(Layers::NameToLayer(it->get<std::string>()));
    } else {
      ctx.Report(path, "", "layer", "expected a layer number 0-31 or a layer name, got " + ShortName(it->dump()));
    }
  }
  if (auto it = d.find("active"); it != d.end()) {
    if (it->is_boolean()) go->SetActive(it->get<bool>());
    else ctx.Report(path, "", "active", "expected true or false, got " + Describe(*it));
  }
  // Pose shorthand at object level.
  json pose = json::object();
  for (const char* k : {"position", "rotation", "scale"})
    if (d.contains(k)) pose[k] = d[k];
  if (!pose.empty()) {
    DataContext dc{ctx.file, path, "", ctx.errors};
    Vec3 p = go->transform()->localPosition();
    Quat r = go->transform()->localRotation();
    Vec3 s = go->transform()->localScale();
    JsonFieldReader reader(pose, dc, nullptr);
    reader("position", p);
    reader("rotation", r);
    reader("scale", s);
    go->transform()->SetLocalPositionAndRotation(p, r);
    go->transform()->SetLocalScale(s);
  }
  // The first object keeps an id. With three objects of id a, the second fails to enter ids but
  // enters duplicateIds and is reported; the third fails both and adds no message.
  if (auto it = d.find("id"); it != d.end()) {
    if (!it->is_string() || it->get<std::string>().empty()) {
      ctx.Report(path, "", "id", "expected a non-empty string, got " + Describe(*it));
    } else if (!ctx.ids.emplace(it->get<std::string>(), go).second && ctx.duplicateIds.insert(it->get<std::string>()).second) {
      ctx.Report(path, "", "id", "duplicate id '" + ShortName(it->get<std::string>()) + "'");  // once per id
    }
  }
}

// The component drives the read: VisitFields offers its fields to the reader, which queues
// references in ctx.refs instead of looking them up. The key check has to follow the visit;
// ignored names the keys that the caller handles itself.
void ReadComponentFields(const json& fields, Component* c, const std::string& path, BuildContext& ctx,
                         const std::vector<std::string>& ignored) {
  DataContext dc{ctx.file, path, c->TypeName(), ctx.errors};
  JsonFieldReader reader(fields, dc, &ctx.refs);
  c->VisitFields(reader);
  reader.CheckUnknownKeys(ignored);
}

void CheckKeys(const json& d, const std::vector<std::string>& allowed, const std::string& path, BuildContext& ctx) {
  for (auto it = d.begin(); it != d.end(); ++it)
    if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
      ctx.Report(path, "", it.key(), "unknown object key");
}

GameObject* BuildObject(const json& d, const std::string& parentPath, BuildContext& ctx);

// d must have a prefab key, since operator[] on const JSON may not be given a missing one;
// BuildObject checks for it. Once the copy exists it is returned even after a fault, so that it
// joins the tree and is destroyed with it.
GameObject* BuildPrefabInstance(const json& d, const std::string& path, BuildContext& ctx) {
  CheckKeys(d, PREFAB_INSTANCE_KEYS, path, ctx);
  if (!d["prefab"].is_string()) {
    ctx.Report(path, "", "prefab", "expected a prefab name, got " + Describe(d["prefab"]));
    return nullptr;
  }
  const std::string prefabName = d["prefab"].get<std::string>();
  // Kept apart so that the message naming this instance comes before the ones explaining why the
  // prefab failed.
  std::vector<DataError> prefabErrors;
  GameObject* tmpl = PrefabLibrary::Get(prefabName, prefabErrors);
  if (!tmpl) {
    ctx.Report(path, "", "prefab", "prefab '" + prefabName + "' could not be built");
    for (auto& e : prefabErrors) AddDataError(*ctx.errors, e);
    return nullptr;
  }
  // A private copy: the header and overrides below must not change the shared template.
  GameObject* go = InstantiateDetached(*tmpl);
  if (auto it = d.find("name"); it != d.end() && it->is_string()) go->SetName(it->get<std::string>());
  ReadHeader(d, go, path, ctx);
  if (auto it = d.find("overrides"); it != d.end()) {
    if (!it->is_object()) {
      ctx.Report(path, "", "overrides", "expected an object of child paths, got " + Describe(*it));
      return go;
    }
    for (auto o = it->begin(); o != it->end(); ++o) {
      const std::string childPath = o.key();
      GameObject* target = go;
      // An empty key means the instance itself; otherwise the key is a child path, so Arm on an
      // instance at Room/Enemy is reported as Room/Enemy/Arm.
      if (!childPath.empty()) {
        Transform* t = go->transform()->Find(childPath);
        if (!t) {
          ctx.Report(path, "", "overrides", "prefab '" + prefabName + "' has no child '" + childPath + "'");
          continue;
        }
        target = t->gameObject();
      }
      const std::string targetPath = childPath.empty() ? path : path + "/" + childPath;
      if (!o->is_object()) {
        ctx.Report(targetPath, "", "overrides", "expected an object of component types, got " + Describe(*o));
        continue;
      }
      for (auto c = o->begin(); c != o->end(); ++c) {
        Component* comp = nullptr;
        for (const auto& owned : target->components())
          if (c.key() == owned->TypeName()) { comp = owned.get(); break; }
        if (!comp) {
          ctx.Report(targetPath, c.key(), "", "no such component on the prefab's object");
          continue;
        }
        if (!c->is_object()) {
          ctx.Report(targetPath, c.key(), "", "expected an object of fields, got " + Describe(*c));
          continue;
        }
        ReadComponentFields(*c, comp, targetPath, ctx, {"enabled"});
        if (auto en = c->find("enabled"); en != c->end() && en->is_boolean()) comp->SetEnabled(en->get<bool>());
      }
    }
  }
  return go;
}

// Returns the object with its subtree built but not yet linked to a parent, which is the caller's
// job. Null means there is no object to link; the loops over siblings then carry on with the next
// one.
GameObject* BuildObject(const json& d, const std::string& parentPath, BuildContext& ctx) {
  if (!d.is_object()) {
    ctx.Report(parentPath, "", "", "expected an object description, got " + Describe(d));
    return nullptr;
  }
  std::string name = "GameObject";
  if (auto it = d.find("name"); it != d.end()) {
    if (it->is_string()) name = it->get<std::string>();
    else ctx.Report(parentPath, "", "name", "expected a string, got " + Describe(*it));
  } else if (!d.contains("prefab")) {
    ctx.Report(parentPath.empty() ? "<root>" : parentPath + "/<unnamed>", "", "name", "missing object name");
  }
  if (d.contains("prefab") && !d.contains("name") && d["prefab"].is_string()) name = d["prefab"].get<std::string>();
  const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  if (!ctx.Afford(path)) return nullptr;
  if (d.contains("prefab")) return BuildPrefabInstance(d, path, ctx);

  CheckKeys(d, OBJECT_KEYS, path, ctx);
  World& world = World::Get();
  GameObject* go = world.CreateObject(name);
  // Done before ReadHeader and the transform fields, which write to whichever transform the object
  // has by then.
  if (auto it = d.find("transformType"); it != d.end()) {
    const std::string type = it->is_string() ? it->get<std::string>() : "";
    auto t = ComponentRegistry::Create(type);
    // The cast also gives null when Create returned nothing, so both cases reach the report.
    // Ownership is released before the same pointer is wrapped again, or it would be deleted
    // twice.
    if (auto* tt = dynamic_cast<Transform*>(t.get())) {
      t.release();
      go->ReplaceTransformWith(std::unique_ptr<Transform>(tt));
    } else {
      ctx.Report(path, "", "transformType", "expected a Transform type name, got " + ShortName(it->dump()));
    }
  }
  ReadHeader(d, go, path, ctx);
  if (auto it = d.find("transform"); it != d.end()) {
    if (it->is_object()) ReadComponentFields(*it, go->transform(), path, ctx, {});
    else ctx.Report(path, "Transform", "", "expected an object of fields, got " + Describe(*it));
  }
  if (auto it = d.find("components"); it != d.end()) {
    if (!it->is_array()) {
      ctx.Report(path, "", "components", "expected an array, got " + Describe(*it));
    } else {
      for (size_t i = 0; i < it->size(); ++i) {
        const json& cd = (*it)[i];
        const std::string where = fmt::format("components[{}]", i);
        if (!cd.is_object()) {
          ctx.Report(path, "", where, "expected a component object, got " + Describe(cd));
          continue;
        }
        auto type = cd.find("type");
        if (type == cd.end() || !type->is_string()) {
          ctx.Report(path, "", where, "missing component type: each component needs \"type\": \"Name\"");
          continue;
        }
        const std::string typeName = type->get<std::string>();
        // Past the limit the remaining components would fail as well, so the loop ends here; other
        // faults skip just the one component.
        if (!ctx.Afford(path)) break;
        auto made = ComponentRegistry::Create(typeName);
        // An object has one transform, chosen by transformType, so transform types are refused
        // here like unknown names.
        if (!made || dynamic_cast<Transform*>(made.get())) {
          ctx.Report(path, typeName, "", "unknown component type '" + typeName + "'");
          continue;
        }
        // Set while the component is still unattached, so it joins the object already enabled or
        // disabled.
        if (auto en = cd.find("enabled"); en != cd.end()) {
          if (en->is_boolean()) made->SetEnabled(en->get<bool>());
          else ctx.Report(path, typeName, "enabled", "expected true or false, got " + Describe(*en));
        }
        Component* c = go->AddComponentInstance(std::move(made));
        ReadComponentFields(cd, c, path, ctx, {"type", "enabled"});
      }
    }
  }
  if (auto it = d.find("children"); it != d.end()) {
    if (!it->is_array()) {
      ctx.Report(path, "", "children", "expected an array, got " + Describe(*it));
    } else {
      for (const json& cd : *it) {
        // The child's own subtree is complete before it is linked. path becomes its parent path,
        // which gives names such as Desk/Drawer/Handle.
        if (GameObject* child = BuildObject(cd, path, ctx)) world.LinkChild(go, child);
      }
    }
  }
  return go;
}

// Runs after the whole document is built, when ids is complete. For desk1/Drawer/Handle the slash
// is at 5, so the id is desk1 and Drawer/Handle is looked up below that object. Without a slash,
// substr takes the entire path and the object itself is the target.
void ResolveRefs(BuildContext& ctx) {
  for (auto& r : ctx.refs) {
    const auto slash = r.path.find('/');
    const std::string id = r.path.substr(0, slash);
    auto it = ctx.ids.find(id);
    if (it == ctx.ids.end()) {
      DataError e = r.where;
      e.message = "reference to '" + r.path + "' not found: no object has id '" + id + "'";
      AddDataError(*ctx.errors, e);
      continue;
    }
    GameObject* target = it->second;
    if (slash != std::string::npos) {
      Transform* t = target->transform()->Find(r.path.substr(slash + 1));
      if (!t) {
        DataError e = r.where;
        e.message = "reference to '" + r.path + "' not found: '" + id + "' has no child '" + r.path.substr(slash + 1) + "'";
        AddDataError(*ctx.errors, e);
        continue;
      }
      target = t->gameObject();
    }
    if (!r.bind(target)) {
      DataError e = r.where;
      e.message = "reference to '" + r.path + "': the object has no " + r.expectedType;
      AddDataError(*ctx.errors, e);
    }
  }
}

}  // namespace

// A missing file is flagged as well as reported, so PrefabLibrary can answer with a message of its
// own; a refused one carries just the error text. Callers check ok() before they use doc.
ParsedDocument ParseDocumentFile(const std::string& fullPath, const std::string& displayName) {
  ParsedDocument out;
  out.file = displayName;
  std::string error;
  switch (ReadJsonFile(fullPath, CONTENT_JSON, out.doc, error)) {
    case ReadStatus::Ok: break;
    case ReadStatus::Missing:
      out.missing = true;
      out.errors.push_back(DataError{displayName, "", "", "", "cannot read file '" + ShortName(fullPath) + "': " + error});
      break;
    case ReadStatus::Refused: out.errors.push_back(DataError{displayName, "", "", "", error}); break;
  }
  return out;
}

// errors may already hold entries from the caller, so success is judged by growth: starting at 2,
// a final count of 2 succeeds and 3 fails.
bool BuildScene(const ParsedDocument& parsed, Scene& scene, std::vector<DataError>& errors) {
  const size_t before = errors.size();
  for (const auto& e : parsed.errors) errors.push_back(e);
  if (!parsed.ok()) return false;
  BuildContext ctx{parsed.file, &errors, {}, {}, {}, {}, 0};
  const json& doc = parsed.doc;
  if (!doc.is_object()) {
    ctx.Report("", "", "", "expected a scene object {\"name\", \"objects\"}, got " + Describe(doc));
    return false;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "name" && it.key() != "settings" && it.key() != "objects")
      ctx.Report("", "", it.key(), "unknown scene key");
  // A missing array does not end the function, so a fault in settings is still found in the same
  // run.
  auto objects = doc.find("objects");
  if (objects == doc.end() || !objects->is_array()) {
    ctx.Report("", "", "objects", "expected an array of objects");
  } else {
    World& world = World::Get();
    for (const json& d : *objects) {
      if (GameObject* root = BuildObject(d, "", ctx)) {
        ctx.built.push_back(root);
        world.AttachDetached(root, nullptr, &scene);  // the scene is not loaded: nothing wakes
      }
    }
    ResolveRefs(ctx);
  }
  if (auto s = doc.find("settings"); s != doc.end()) {
    if (s->is_object()) scene.SetSettings(*s);
    else ctx.Report("", "", "settings", "expected an object, got " + Describe(*s));
  }
  if (errors.size() != before) {
    for (GameObject* root : ctx.built) World::Get().DestroyImmediate(root);
    return false;
  }
  return true;
}

// The root comes back attached to no scene; PrefabLibrary puts it in the template scene. The
// document may itself be a prefab instance, since BuildObject handles both forms.
GameObject* BuildObjectTree(const ParsedDocument& parsed, std::vector<DataError>& errors) {
  const size_t before = errors.size();
  for (const auto& e : parsed.errors) errors.push_back(e);
  if (!parsed.ok()) return nullptr;
  BuildContext ctx{parsed.file, &errors, {}, {}, {}, {}, 0};
  GameObject* root = BuildObject(parsed.doc, "", ctx);
  if (root) ResolveRefs(ctx);
  if (errors.size() != before) {
    if (root) World::Get().DestroyImmediate(root);
    return nullptr;
  }
  return root;
}

}  // namespace engine
