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

std::string JoinErrors(const std::vector<DataError>& errors);

}  // namespace engine
