#pragma once

#include <string>
#include <vector>

namespace engine {

// One fault in a data file, located precisely enough to fix it without a debugger.
struct DataError {
  std::string file;
  std::string objectPath;
  std::string component;
  std::string field;
  std::string message;
  std::string ToString() const;
};

// Where the reader is; errors are appended to `errors`.
struct DataContext {
  std::string file;
  std::string objectPath;
  std::string component;
  std::vector<DataError>* errors = nullptr;
  void Report(const std::string& field, const std::string& message) const;
};

// Appends a fault, unless its file already has MAX_FAULTS_PER_FILE at the end of the list:
// then one line says more follow and the rest are dropped. A damaged file can hold a fault
// per byte; the report of it must stay readable and its memory bounded.
inline constexpr size_t MAX_FAULTS_PER_FILE = 100;
void AddDataError(std::vector<DataError>& errors, DataError error);

std::string JoinErrors(const std::vector<DataError>& errors);

}  // namespace engine
