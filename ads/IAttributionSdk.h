#pragma once
// The attribution SDK and the analytics plug-in as the system uses them.

#include <functional>
#include <map>
#include <string>

class IAttributionSdk {
 public:
  struct Conversion {
    std::string mediaSource;
    std::string campaign;
  };
  virtual ~IAttributionSdk() = default;
  // devKey is a setting; never logged.
  virtual void Init(const std::string& devKey, const std::string& appId, bool debug,
                    std::function<void(const Conversion&)> onConversion) = 0;
  virtual void TrackEvent(const std::string& name, const std::map<std::string, std::string>& parameters) = 0;
};

class IAnalyticsSdk {
 public:
  virtual ~IAnalyticsSdk() = default;
  // A call on the analytics bridge: method name and its text argument (may be empty).
  virtual void Call(const std::string& method, const std::string& argument) = 0;
};
