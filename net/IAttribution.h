#pragma once
// The attribution and analytics side the server client reports to and reads
// the install channel from. The ads subsystem implements it.

#include <string>

namespace wsnet {

class IAttribution {
 public:
  virtual ~IAttribution() = default;
  // True once the install channel data has arrived (login waits for it).
  [[nodiscard]] virtual bool HasChannelData() const { return true; }
  [[nodiscard]] virtual std::string MediaSource() const { return {}; }
  [[nodiscard]] virtual std::string Campaign() const { return {}; }
  // The login reply names a new channel.
  virtual void SetChannel(const std::string& channel) { (void)channel; }
  virtual void TrackEvent(const std::string& name, const std::string& value) { (void)name, (void)value; }
  // The analytics registration event of a first login.
  virtual void TrackRegistration() {}
};

}  // namespace wsnet
