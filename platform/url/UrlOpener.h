#pragma once
// The system's URL opener. Only http and https addresses are opened (see IsOpenableUrl);
// anything else is refused and logged, whatever the implementation. Main thread only.

#include <string>

#include "platform/PlatformService.h"

namespace platform {

class UrlOpener : public PlatformService {
 public:
  // True when the address was handed to the system.
  bool Open(const std::string& url);

 protected:
  // Called with addresses that passed the policy.
  virtual bool OpenAllowed(const std::string& url) = 0;
  virtual void OnRefused(const std::string& /*url*/) {}
};

// The address made safe for a log line: control characters escaped, at most 200 bytes.
std::string PrintableUrl(const std::string& url);

}  // namespace platform
