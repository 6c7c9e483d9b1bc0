/*
 * Turns located faults into text and collects them in a list capped per file. DataContext::Report
 * stamps its current position on a message and passes it to AddDataError; JoinErrors later prints
 * one fault per line, with empty location parts left out.
 */
#include "engine/data/DataError.h"

#include "engine/data/FileRead.h"

namespace engine {

std::string DataError::ToString() const {
  std::string s = file.empty() ? "<data>" : ShortName(file);
  if (!objectPath.empty()) s += ": object '" + ShortName(objectPath) + "'";
  if (!component.empty()) s += ": component '" + ShortName(component) + "'";
  if (!field.empty()) s += ": field '" + ShortName(field) + "'";
  s += ": " + message;
  return s;
}

void DataContext::Report(const std::string& field, const std::string& message) const {
  if (errors) AddDataError(*errors, DataError{file, objectPath, component, field, message});
}

void AddDataError(std::vector<DataError>& errors, DataError error) {
  // A file's faults are reported together: count its own at the end of the list.
  size_t own = 0;
  // Counting stops at 101, enough to tell three cases apart: with 0 to 99 own entries the fault is
  // appended, with 100 the closing notice is, and 101 means the notice is already there and the
  // fault is dropped.
  for (auto it = errors.rbegin(); it != errors.rend() && own <= MAX_FAULTS_PER_FILE && it->file == error.file; ++it)
    ++own;
  if (own < MAX_FAULTS_PER_FILE) {
    errors.push_back(std::move(error));
  } else if (own == MAX_FAULTS_PER_FILE) {
    errors.push_back(DataError{error.file, "", "", "",
                               "more faults follow; the first " + std::to_string(MAX_FAULTS_PER_FILE) + " are listed"});
  }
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
