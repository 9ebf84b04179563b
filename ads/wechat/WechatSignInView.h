#pragma once
// The WeChat stand-in's sign-in page (Prefabs/Platform/WechatSignIn): while
// a sign-in waits for the player it covers the screen, says that it stands
// in for the WeChat app, names the account it signs in with and offers
// "Sign in" and "Cancel". It also drives the stand-in once a frame.

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class StandinWechat;

class WechatSignInView : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Platform/WechatSignIn";
  static constexpr const char* kComponentName = "WechatSignInView";

  // Registers the component for its template (once per process is enough).
  static void RegisterComponent();
  // Instantiates the page (hidden) under parent, bound to the stand-in; null
  // (logged) when the template is missing.
  static WechatSignInView* Build(engine::GameObject& parent, StandinWechat& sdk);

  void Awake() override;
  void Update() override;

  // Unbinds the page from the stand-in before the stand-in goes.
  void Detach() { m_sdk = nullptr; }
  [[nodiscard]] bool PageShown() const;
  // Children the template lacks (logged when the page was built).
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }
  void SignInClick();
  void CancelClick();

  engine::GameObject* page = nullptr;
  engine::Text* labTitle = nullptr;
  engine::Text* labBadge = nullptr;
  engine::Text* labText = nullptr;
  engine::Button* btnSignIn = nullptr;
  engine::Button* btnCancel = nullptr;

 private:
  void Fill();

  StandinWechat* m_sdk = nullptr;
  std::vector<std::string> m_missing;
};
