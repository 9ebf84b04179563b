#include "activities/raiders/RaidersHubCard.h"

#include <string>
#include <vector>

#include "activities/raiders/RaidersData.h"
#include "activities/raiders/RaidersViewaManager.h"
#include "config/LocalizeUtil.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UiKit.h"
#include "ui/kit/RedPacketLook.h"

namespace {

void SetTextAt(engine::GameObject& card, const char* name, const std::string& text) {
  if (engine::GameObject* o = card.Find(name))
    if (auto* t = o->GetComponent<engine::Text>()) t->SetText(text);
}

}  // namespace

engine::GameObject& RaidersHubCard::Build(engine::GameObject& list) {
  engine::GameObject& card = uikit::Panel(list, "RaidersCard", {600, 220}, {0, 0}, redlook::kCream, 24);
  uikit::Label(card, "Name", LocalizeUtil::GetText("hub_raiders_name"), 34, {360, 50}, {-100, 70},
               redlook::kDeepRed, true);
  uikit::Label(card, "TextProgress", "", 26, {360, 50}, {-100, 0}, redlook::kDeepRed);
  redlook::GoldButton(card, "BtnOpen", LocalizeUtil::GetText("hub_raiders_open"), {180, 80}, {190, 0})
      .onClick.ConnectForever([] { Open(); });
  card.SetActive(false);
  return card;
}

void RaidersHubCard::Update(engine::GameObject& card) {
  const RaidersDataModule& data = RaidersData::GetRaidersData();
  // Offered only while the server has a term open.
  card.SetActive(data.activityStatus != 0);
  SetTextAt(card, "TextProgress",
            LocalizeUtil::GetText("hub_raiders_taken",
                                  std::vector<std::string>{std::to_string(data.allPlayersCatchCount),
                                                           std::to_string(data.catchNumberLimit)}));
}

void RaidersHubCard::BuildPanel(engine::GameObject& hub, std::function<void()> closed) {
  RaidersViewaManager& raid = RaidersViewaManager::Build(hub);
  raid.onHidden = std::move(closed);
}

void RaidersHubCard::Open() {
  RaidersViewaManager* raid = RaidersViewaManager::Instance();
  if (raid == nullptr) {
    wslog::Info("[RaidersHubCard] The raid screen is not built.");
    return;
  }
  raid->GetGameObject().SetActive(true);
}
