#include "engine/data/DataError.h"

namespace engine {

std::string DataError::ToString() const {
  std::string s = file.empty() ? "<data>" : file;
  if (!objectPath.empty()) s += ": object '" + objectPath + "'";
  if (!component.empty()) s += ": component '" + component + "'";
  if (!field.empty()) s += ": field '" + field + "'";
  s += ": " + message;
  return s;
}

void DataContext::Report(const std::string& field, const std::string& message) const {
  if (errors) errors->push_back(DataError{file, objectPath, component, field, message});
}

std::string JoinErrors(const std::vector<DataError>& errors) {
  std::string s;
  for (const auto& e : errors) {
    if (!s.empty()) s += "\n";
    s += e.ToString();
  }
  return s;
}

}  // namespace engine
