/*
 * Sends each analytics call through one helper, which logs it and then passes method name and
 * argument to the bridge, if one is set. The bridge is a shared plain pointer that is not owned
 * here, so it must be replaced before its object is destroyed.
 */
#include "ads/AppLogSDK.h"

#include <utility>

#include "ads/IAttributionSdk.h"
#include "core/Log.h"

namespace {
IAnalyticsSdk* g_bridge = nullptr;

void Call(const char* logName, const char* method, const std::string& argument) {
  wslog::Info("[AppLogSDK] ", logName);
  if (g_bridge != nullptr) g_bridge->Call(method, argument);
}
}  // namespace

IAnalyticsSdk* AppLogSDK::SetBridge(IAnalyticsSdk* bridge) {
  return std::exchange(g_bridge, bridge);
}
void AppLogSDK::InitSDK() {
  Call("AppLogSDKInitSDK", "InitSDK", "");
}
void AppLogSDK::EventRegister() {
  Call("AppLogSDKEventRegister", "EventRegister", "");
}
void AppLogSDK::EventPurchase() {
  Call("AppLogSDKEventPurchase", "EventPurchase", "");
}
void AppLogSDK::Event(const std::string& name) {
  Call("AppLogSDKEvent", "Event", name);
}
