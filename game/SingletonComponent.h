#pragma once
// The global-instance base of the game's controllers: the first live
// component of type T registers itself as T's Instance().

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/Log.h"
#include "engine/scene/Behaviour.h"

namespace game {

// Readable type name for log lines ("WordSearchController").
std::string ReadableTypeName(const std::type_info& type);

template <typename T>
class SingletonComponent : public engine::Behaviour {
 public:
  // The registered instance; if none, the first live T is registered. Null
  // (with a warning) when no T exists.
  [[nodiscard]] static T* Instance() {
    if (s_instance != nullptr) return static_cast<T*>(s_instance);
    for (SingletonComponent* live : Live()) {
      if (!live->IsDestroyed()) {
        s_instance = live;
        return static_cast<T*>(s_instance);
      }
    }
    wslog::Warning("[SingletonComponent] Returning null instance for component of type ",
                   ReadableTypeName(typeid(T)), ".");
    return nullptr;
  }
  [[nodiscard]] static bool Exists() { return s_instance != nullptr; }

 protected:
  SingletonComponent() { Live().push_back(this); }
  ~SingletonComponent() override {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (s_instance == this) s_instance = nullptr;  // base pointers: the T part is gone here
  }

  // Registers this object unless another instance is registered already.
  // Returns whether this object is the instance.
  bool RegisterInstance() {
    if (s_instance != nullptr && s_instance != this) {
      wslog::Warning("[SingletonComponent] Instance already set for type ", ReadableTypeName(typeid(T)));
      return false;
    }
    s_instance = this;
    return true;
  }

  void Awake() override { (void)RegisterInstance(); }
  void OnDestroy() override {
    if (s_instance == this) s_instance = nullptr;
  }

 private:
  static std::vector<SingletonComponent*>& Live() {
    static std::vector<SingletonComponent*> live;
    return live;
  }
  static inline SingletonComponent* s_instance = nullptr;
};

}  // namespace game
