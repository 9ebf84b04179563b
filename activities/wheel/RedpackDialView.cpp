/*
 * Runs a spin from the button to the payout. WheelCallBack checks the limit and the video, locks
 * the screen and sends the request; the answer comes back through the WheelData listener to
 * WheelUpdate, which turns the wheel with RunDial, and the end of the turn opens the reward
 * window, whose button leads to WindowCallBack. Two flags guard this path: _bIsWheel from the
 * request to the payout, and isRotate, which is false while the wheel turns.
 */
#include "activities/wheel/RedpackDialView.h"

#include <cmath>

#include "ui/kit/MoneyPopTip.h"
#include "ui/kit/RewardText.h"
#include "activities/wheel/DrawMainManager.h"
#include "activities/wheel/WheelData.h"
#include "activities/wheel/WheelWindows.h"
#include "config/LocalizeUtil.h"
#include "engine/Engine.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/RedPacketData.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"

namespace {

// Reads as 0 while there is no client.
int Points() {
  const auto* client = wsnet::RedPacketData::Instance();
  return client ? client->GetAP() : 0;
}

std::string Fill(const std::string& format, const std::string& value) {
  return LocalizeUtil::Format(format, {value});
}

}  // namespace

// The count is wrapped in a colour tag before it goes into the localized sentence, so the result
// must be shown with SetMarkupText rather than plain SetText.
std::string RedpackDialView::TodayText(int count) {
  return LocalizeUtil::GetText("hub_wheel_today", Fill("<color=#FFE86A>{0}</color>", std::to_string(count))) + "\n ";
}

// The screen is returned active; the caller hides it. A root that lacks the component is destroyed
// before null is returned.
RedpackDialView* RedpackDialView::Create(engine::GameObject& parent) {
  engine::GameObject* root = ViewContoller::InstantiateTemplate(kTemplatePath, parent);
  auto* view = root ? root->GetComponent<RedpackDialView>() : nullptr;
  if (view == nullptr) {
    wslog::Error("[RedpackDialView] No wheel screen: ", kTemplatePath, " does not load.");
    if (root) root->Destroy();
  }
  return view;
}

void RedpackDialView::Awake() {
  ViewBinder bind(*this, m_missing);
  if (engine::Text* title = bind.Text("Card/Title")) title->SetText(LocalizeUtil::GetText("hub_wheel_name"));
  _TextCurScore = bind.Text("Card/TextCurScore");
  _TextRotateCount = bind.Text("Card/TextRotateCount");
  imgPiece = bind.Object("Card/ImagePiece");
  // Slot k sits k x 60 degrees clockwise from the pointer, so a turn of
  // k x 60 degrees counter-clockwise brings it under the pointer.
  for (std::size_t slot = 0; slot < TextRewards.size(); ++slot)
    TextRewards[slot] = bind.Text("Card/ImagePiece/TextReward" + std::to_string(slot));
  spinButton = bind.Click("Card/BtnSpin", [this] { WheelCallBack(); });
  _TextBtn = bind.Text("Card/BtnSpin/Label");
  _TextOdds = bind.Text("Card/TextOdds");
  bind.Click("Card/Close", [this] { BtnCloseCallback(); });
  // The label is looked up only if the button was bound.
  if (bind.Click("Card/BtnRule", [] {
        if (ViewContoller* views = ViewContoller::instance()) views->CreateView(ENUM_VIEWS::WheelRuleTipManager);
      }))
    if (engine::Text* rule = bind.Text("Card/BtnRule/Label")) rule->SetText(LocalizeUtil::GetText("wheel_rule"));
  _ImageBlack = bind.Object("ImageBlack");
  windows = bind.Get<CommonWindowManager>("CommonWindow");

  s_instance = this;
  isRotate = true;
  if (imgPiece) _last = imgPiece->Transform().rotation;
  InitView();
}

// WheelData holds a single listener, so this replaces whichever was set; OnEnable calls it again
// each time the screen is shown. It stays set while the screen is hidden, so a late reply still
// reaches this object. countsChanged looks the hub up at call time, since the hub may not exist.
void RedpackDialView::Listen() {
  WheelData::Listener l;
  l.spinResult = [this](int prizeId, int addScore) { WheelUpdate(prizeId, addScore); };
  l.spinError = [this] { WheelError(); };
  l.countsChanged = [] {
    if (DrawMainManager* hub = DrawMainManager::Instance()) hub->UpdateLuckyDraw();
  };
  WheelData::Instance().SetListener(std::move(l));
}

void RedpackDialView::OnEnable() {
  Listen();
  InitView();
}

void RedpackDialView::OnDisable() {
  // Closing the wheel redraws the points and all cards of the hub, which may have changed through
  // the spins.
  if (DrawMainManager* hub = DrawMainManager::Instance()) hub->UpdateView();
}

void RedpackDialView::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
  WheelData::Instance().SetListener({});
}

// Called from Awake and again at each OnEnable, so prizes that arrived in between are shown. A
// slot without a prize keeps the text it had.
void RedpackDialView::InitView() {
  const auto& data = WheelData::Instance().GetWheelData();
  for (int slot = 0; slot < 6; ++slot) {
    auto it = data.find(slot);
    if (it != data.end() && TextRewards[static_cast<std::size_t>(slot)])
      TextRewards[static_cast<std::size_t>(slot)]->SetText(it->second.descr);
  }
  if (_TextOdds) {
    const std::string odds = WheelData::Instance().OddsText();
    std::string text;
    for (std::size_t i = 0; i < odds.size(); ++i) {
      // OddsText separates its lines with a backslash and the letter n, two characters. They
      // become one real line break here, and the extra step of i skips the n. At the last
      // character compare sees one character only, so it cannot match.
      if (odds.compare(i, 2, "\\n") == 0) {
        text += '\n';
        ++i;
      } else {
        text += odds[i];
      }
    }
    _TextOdds->SetText(odds.empty() ? "" : LocalizeUtil::GetText("wheel_odds_title") + "\n" + text);
  }
  UpdateText();
  if (_TextBtn) _TextBtn->SetText(LocalizeUtil::GetText("hub_wheel_open"));
}

void RedpackDialView::UpdateText() {
  if (_TextRotateCount) rewardtext::SetMarkupText(*_TextRotateCount, TodayText(WheelData::Instance().GetWheelRotateCount()));
  if (_TextCurScore) _TextCurScore->SetText(LocalizeUtil::GetText("wheel_points", std::to_string(Points())));
}

void RedpackDialView::WheelCallBack() {
  if (_bIsWheel) return;
  const int today = WheelData::Instance().GetWheelRotateCount();
  // Without a source the limit is -1, and a value of 0 or below means no limit. With a limit of
  // 10, the spin after the ninth is allowed and the one after the tenth gets the tip.
  const int limit = s_maxTimes ? s_maxTimes() : -1;
  if (limit > 0 && today >= limit) {
    if (windows) windows->OpenWindow(static_cast<int>(WindowEnums::SimpleTip), LocalizeUtil::GetText("Tips"),
                          LocalizeUtil::GetText("wheel_no_more_spins"), LocalizeUtil::GetText("wheel_got_it"), {});
    return;
  }
  // Checked before the screen is locked, so a player who dismisses the video tip has started
  // nothing.
  if (WheelData::Instance().NeedsVideo()) {
    OpenAdTipWindow();
    return;
  }
  _bIsWheel = true;
  if (_ImageBlack) _ImageBlack->SetActive(true);
  // Marks the timer below as belonging to this spin, and WheelUpdate raises the number when the
  // reply comes. Otherwise a spin answered after 1 s and followed by another at 5 s would have the
  // second one's blocker lifted by the first one's timer at 10 s.
  const int generation = ++m_blockerGeneration;
  Invoke(kBlockerSeconds, [this, generation] {
    if (generation == m_blockerGeneration) WheelError();
  });
  if (ViewContoller* views = ViewContoller::instance()) views->ShowLoading();
  WheelData::Instance().SendWheelRequest();
}

void RedpackDialView::OpenAdTipWindow() {
  if (windows == nullptr) return;
  windows->OpenWindow(static_cast<int>(WindowEnums::WheelAdTipWin), LocalizeUtil::GetText("Tips"),
                      LocalizeUtil::GetText("wheel_video_tip"), LocalizeUtil::GetText("ContinueLottery"),
                      [this] { ShowRewardedAd(); });
}

// A false result from Show means no video started: the player gets a tip and no spin is requested.
void RedpackDialView::ShowRewardedAd() {
  if (!RewardVideo::Show(m_alive, "DialRed", "normal", [this](bool completed) { OnRewardedAdCompleted(completed); }))
    if (windows)
      windows->OpenWindow(static_cast<int>(WindowEnums::SimpleTip), LocalizeUtil::GetText("Tips"),
                          LocalizeUtil::GetText("wheel_ad_not_loaded"), LocalizeUtil::GetText("wheel_got_it"), {});
}

// Sends the request directly instead of going back through WheelCallBack: the day's count is still
// the same multiple of 4, so NeedsVideo would ask for another video. A video that was not
// completed earns no spin.
void RedpackDialView::OnRewardedAdCompleted(bool completed) {
  if (!completed) return;
  _bIsWheel = true;
  if (_ImageBlack) _ImageBlack->SetActive(true);
  WheelData::Instance().SendWheelRequest();
}

void RedpackDialView::WheelError() {
  if (_ImageBlack) _ImageBlack->SetActive(false);
}

void RedpackDialView::WheelUpdate(int prizeId, int addScore) {
  ++m_blockerGeneration;  // the reply came: the 10 s fallback is not needed
  _curPrizeId = prizeId;
  _addWheelScore = addScore;
  const int slot = WheelData::Instance().GetPrizeIndex(prizeId);
  if (slot < 0) {
    WindowCallBack();
    return;
  }
  // The client was given the new score before this call, so the prize is taken off again to keep
  // the result hidden while the wheel turns: with 5100 points and a prize of 100 it shows 5000.
  // UpdateText shows the full sum at the payout.
  if (_TextCurScore)
    _TextCurScore->SetText(LocalizeUtil::GetText("wheel_points", std::to_string(Points() - WheelData::Instance().GetPrizeById(prizeId))));
  if (_TextRotateCount) rewardtext::SetMarkupText(*_TextRotateCount, TodayText(WheelData::Instance().GetWheelRotateCount()));
  RunDial(slot);
}

void RedpackDialView::RunDial(int slot) {
  if (!isRotate || imgPiece == nullptr) return;
  isRotate = false;
  // Slot 2 gives 2 * 60 + 5 * 360 = 1920 degrees.
  rotateAngle = RotateAngle(slot);
  const float target = static_cast<float>(rotateAngle) - _last;
  // Shared by the animated and the immediate route. Reducing the angle, 1920 to 120, matters for
  // the next spin because targets are absolute: from 120 to slot 1 at 1860 the wheel turns 1740
  // degrees, while from 1920 it would go back by 60.
  const auto finish = [this] {
    isRotate = true;
    // The wheel rests at the slot's angle; later spins start from there.
    imgPiece->Transform().rotation = std::fmod(imgPiece->Transform().rotation, 360.0f);
    _last = 0;
    if (_ImageBlack) _ImageBlack->SetActive(false);
    OpenWindow();
  };
  engine::Engine* engine = GetEngine();
  // With no engine there is no tween runner, so the wheel jumps to the target and the payout
  // follows at once.
  if (engine == nullptr) {
    imgPiece->Transform().rotation = target;
    finish();
    return;
  }
  m_turn = engine->Tweens().RotateTo(*imgPiece, target, time).SetEase(engine::Ease::OutCubic).OnComplete(finish);
}

// Shows the gain computed from the server's score, not the prize's listed points. Without a window
// manager the payout is settled directly, so the spin still ends.
void RedpackDialView::OpenWindow() {
  if (windows == nullptr) return WindowCallBack();
  windows->OpenWindow(static_cast<int>(WindowEnums::WheelGetReward), LocalizeUtil::GetText("wheel_reward_title"),
                      Fill("X{0}", std::to_string(_addWheelScore)), LocalizeUtil::GetText("sign_get"), [this] {
                        windows->Close();
                        WindowCallBack();
                      });
}

// Ends the spin: shows the full balance, announces the gain and lets the button work again. The
// gain must be read before it is reset.
void RedpackDialView::WindowCallBack() {
  UpdateText();
  MoneyPopTip::ShowAddMoney(_addWheelScore);
  _addWheelScore = 0;
  _curPrizeId = 0;
  _bIsWheel = false;
}

// Needs the instance that Awake stored; before the screen exists the call does nothing.
void RedpackDialView::Open() {
  if (s_instance) s_instance->GetGameObject().SetActive(true);
}

void RedpackDialView::BtnCloseCallback() {
  // isRotate is true at rest, so closing is refused during a turn, whose end still has to open the
  // reward window.
  if (!isRotate) return;
  GetGameObject().SetActive(false);
}
