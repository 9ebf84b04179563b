#include "activities/sign/UILoginReward.h"

#include <cstdio>

#include "config/LocalizeUtil.h"
#include "config/SoundManager.h"
#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/templates/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/RedPacketData.h"
#include "storage/LocalSaveMgr.h"
#include "ui/UiKit.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RedPacketLook.h"

namespace {

constexpr engine::Color kClearInk{0.0f, 0.0f, 0.0f, 0.0f};
constexpr engine::Color kBlackInk{0.0f, 0.0f, 0.0f, 1.0f};

engine::Button* ButtonOf(engine::GameObject* object) {
  return object ? object->GetComponent<engine::Button>() : nullptr;
}

engine::Image& Sprite(engine::GameObject& object, const char* path) {
  auto& image = object.AddComponent<engine::Image>();
  image.SetSprite(path);
  return image;
}

engine::CanvasGroup& GroupOf(engine::GameObject& object) {
  return object.GetOrAddComponent<engine::CanvasGroup>();
}

}  // namespace

engine::GameObject& UILoginReward::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "UILoginReward");
  uikit::Dim(root);
  auto& view = root.AddComponent<UILoginReward>();

  // The closed envelope: red body, deep red flap with a gold edge, the gold
  // seal where the flap meets the body; the whole envelope is the button.
  engine::GameObject& packet = root.AddChild("RedPacket");
  packet.Transform().SetSize({400, 540});
  packet.Transform().anchoredPosition = {0, 40};
  packet.AddComponent<engine::Image>().SetSprite("Images/redpacket_envelope");
  packet.AddComponent<engine::Button>();
  view.redPacket = &packet;
  view.labTitle = &uikit::Label(packet, "labTitle", "", 40, {340, 60}, {0, 170}, redlook::kGold, true);
  engine::GameObject& seal = packet.AddChild("Seal");
  seal.Transform().SetSize({150, 150});
  seal.Transform().anchoredPosition = {0, 18};
  Sprite(seal, "Images/redpacket_seal").raycastTarget = false;

  // The opened packet: a cream card under the red flap, the money and the
  // welcome line in ink, the close button on the corner.
  engine::GameObject& panel = uikit::Panel(root, "Panel", {560, 560}, {0, 40}, redlook::kGold, 32);
  engine::GameObject& face = uikit::Panel(panel, "Face", {548, 548}, {0, 0}, redlook::kCream, 28);
  engine::GameObject& flap = face.AddChild("Flap");
  flap.Transform().SetSize({548, 196});
  flap.Transform().anchoredPosition = {0, 176};
  Sprite(flap, "Images/redpacket_opened").raycastTarget = false;
  engine::GameObject& coin = face.AddChild("Seal");
  coin.Transform().SetSize({120, 120});
  coin.Transform().anchoredPosition = {0, 110};
  Sprite(coin, "Images/redpacket_seal").raycastTarget = false;
  view.labMoney = &uikit::Label(panel, "labMoney", "", 64, {500, 90}, {0, -40}, kClearInk, true);
  view.labTip = &uikit::Label(panel, "labTip", "", 32, {500, 110}, {0, -135}, kClearInk);
  view.labTip->SetWrap(true);
  engine::Button& close = uikit::CloseButton(panel);
  close.GetGameObject().SetName("btnClose");
  view.btnClose = &close.GetGameObject();
  view.resultPanel = &panel;
  view.Bind();
  return root;
}

nlohmann::ordered_json UILoginReward::WriteTemplate() {
  engine::GameObject parent("Parent");
  parent.Transform().SetSize({720, 1280});
  return TemplateWriter::Write(Build(parent));
}

void UILoginReward::Register() {
  engine::TemplateRegistry::Register<UILoginReward>("UILoginReward");
  ViewContoller::RegisterBuilder(ENUM_VIEWS::OpenRedpack,
                                 [](engine::GameObject& parent) { return &Build(parent); });
}

std::string UILoginReward::MoneyText(double money) {
  char amount[48];
  std::snprintf(amount, sizeof amount, "%.2f", money);
  const std::string format = LocalizeUtil::GetText("rmb_yuan");
  if (format.find("{0}") != std::string::npos) return LocalizeUtil::Format(format, {amount});
  if (format.empty()) return amount;
  return std::string(amount) + " " + format;
}

void UILoginReward::Bind() {
  if (m_bound) return;
  m_bound = true;
  if (engine::Button* packet = ButtonOf(redPacket)) {
    packet->pressedScale = 1.0f;  // the envelope's own scale is animated
    packet->onClick.ConnectForever([this] { ButtonClick(); });
  }
  if (engine::Button* close = ButtonOf(btnClose)) close->onClick.ConnectForever([this] { OnCloseClick(); });
}

void UILoginReward::Awake() {
  if (m_fromTemplate) Bind();
}

void UILoginReward::ReadFields(const engine::TemplateFields& f) {
  UIBaseView::ReadFields(f);
  m_fromTemplate = true;
  redPacket = f.Object("redPacket");
  resultPanel = f.Object("resultPanel");
  labMoney = f.ComponentRef<engine::Text>("labMoney");
  labTip = f.ComponentRef<engine::Text>("labTip");
  btnClose = f.Object("btnClose");
}

std::vector<std::pair<std::string, const engine::GameObject*>> UILoginReward::TemplateRefs() const {
  auto obj = [](const engine::Text* t) -> const engine::GameObject* {
    return t ? &t->GetGameObject() : nullptr;
  };
  return {{"labTitle", obj(labTitle)}, {"redPacket", redPacket}, {"resultPanel", resultPanel},
          {"labMoney", obj(labMoney)}, {"labTip", obj(labTip)},  {"btnClose", btnClose}};
}

void UILoginReward::InitView(ENUM_VIEWS id, const ViewParams& dic) {
  m_gameCallback = dic.GetAction("gameCallback");
  Open(id);
}

void UILoginReward::InitView(ENUM_VIEWS id) {
  Open(id);
}

void UILoginReward::Open(ENUM_VIEWS id) {
  InitTitle(id);
  const wsnet::RedPacketData* client = wsnet::RedPacketData::Instance();
  if (labMoney) {
    labMoney->SetText(MoneyText(client ? client->GetRMB() : 0.0));
    labMoney->color = kClearInk;
  }
  if (labTip) {
    labTip->SetText(LocalizeUtil::GetText("First_Redpack"));
    labTip->color = kClearInk;
  }
  if (btnClose) btnClose->SetActive(false);
  if (resultPanel) {
    GroupOf(*resultPanel).alpha = 0.0f;
    resultPanel->Transform().localScale = {kResultFromScale, kResultFromScale};
    resultPanel->SetActive(false);
  }
  if (redPacket == nullptr) {
    wslog::Error("[UILoginReward] The view has no red packet; showing the result.");
    ButtonClick();
    return;
  }
  redPacket->SetActive(true);
  redPacket->Transform().rotation = 0.0f;
  engine::Engine* engine = GetEngine();
  if (engine == nullptr) {
    redPacket->Transform().localScale = {1, 1};
    return;
  }
  redPacket->Transform().localScale = {0, 0};
  m_popIn = engine->Tweens().ScaleTo(*redPacket, {1, 1}, kPopInSeconds).From(engine::Vector2{0, 0});
  m_popIn.SetEase(engine::Ease::OutBack);
}

void UILoginReward::ButtonClick() {
  if (m_opened || m_closed) return;
  m_opened = true;
  SoundManager::SoundUIClick();
  if (engine::Button* packet = ButtonOf(redPacket)) packet->SetInteractable(false);
  m_popIn.Kill(true);  // a tap during the pop-in opens the full-size packet
  engine::Engine* engine = GetEngine();
  if (engine == nullptr || redPacket == nullptr) {
    // Nothing to animate with: go straight to the end state.
    if (redPacket) redPacket->SetActive(false);
    ShowResultPanel();
    if (resultPanel) {
      GroupOf(*resultPanel).alpha = 1.0f;
      resultPanel->Transform().localScale = {1, 1};
    }
    if (labMoney) labMoney->color = kBlackInk;
    if (labTip) labTip->color = kBlackInk;
    ShowCloseButton();
    return;
  }
  engine::TweenRunner& tweens = engine->Tweens();
  engine::Sequence open = tweens.CreateSequence(&Root());
  for (float angle : kRockAngles)
    open.Append(tweens.RotateTo(*redPacket, angle, kRockStepSeconds).SetEase(engine::Ease::InOutSine));
  open.AppendCallback([this] {
    redPacket->SetActive(false);
    ShowResultPanel();
  });
  if (resultPanel) {
    open.Append(tweens.ScaleTo(*resultPanel, {1, 1}, kResultScaleSeconds)
                    .From(engine::Vector2{kResultFromScale, kResultFromScale})
                    .SetEase(engine::Ease::OutBack));
    open.Join(tweens.FadeTo(*resultPanel, 1.0f, kResultFadeSeconds).From(0.0f).SetEase(engine::Ease::Linear));
  }
  bool joined = false;
  for (engine::Text* text : {labMoney, labTip}) {
    if (text == nullptr) continue;
    engine::TweenHandle ink = tweens.ColorTo(text->GetGameObject(), kBlackInk, kTextFadeSeconds)
                                  .From(kClearInk)
                                  .SetEase(engine::Ease::Linear);
    if (joined) {
      open.Join(ink);
    } else {
      open.Append(ink);
      joined = true;
    }
  }
  open.AppendCallback([this] { ShowCloseButton(); });
}

void UILoginReward::ShowResultPanel() {
  if (resultPanel) resultPanel->SetActive(true);
}

void UILoginReward::ShowCloseButton() {
  if (btnClose) btnClose->SetActive(true);
}

void UILoginReward::CloseView() {
  if (m_closed) return;
  m_closed = true;
  auto gameCallback = std::move(m_gameCallback);
  m_gameCallback = nullptr;
  UIBaseView::CloseView();
  LocalSaveMgr::FinishFirstLogin();
  if (gameCallback) gameCallback();
}
