#pragma once
// The analytics plug-in, reached through its platform bridge (here an
// IAnalyticsSdk). Each call logs its own name first.

#include <string>

class IAnalyticsSdk;

class AppLogSDK {
 public:
  // The bridge object; null turns every call into a log line only.
  static IAnalyticsSdk* SetBridge(IAnalyticsSdk* bridge);
  static void InitSDK();
  static void EventRegister();
  static void EventPurchase();
  static void Event(const std::string& name);
};
