/*
 * Builds the lottery's card in the hub list, keeps it in step with RaidersData and opens the raid
 * screen from its button. Build returns a hidden card, and Update decides from the held record
 * whether it shows. BuildPanel has to run before the button can open anything, since Open looks
 * the screen up through its static instance.
 */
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
#include "ui/ViewContoller.h"

namespace {

// A child that is absent or has no Text is passed over.
void SetTextAt(engine::GameObject& card, const char* name, const std::string& text) {
  if (engine::GameObject* o = card.Find(name))
    if (auto* t = o->GetComponent<engine::Text>()) t->SetText(text);
}

}  // namespace

engine::GameObject& RaidersHubCard::Build(engine::GameObject& list) {
  engine::GameObject* card = ViewContoller::InstantiateTemplate(kTemplatePath, list);
  engine::GameObject* open = card ? card->Find("BtnOpen") : nullptr;
  engine::Button* button = open ? open->GetComponent<engine::Button>() : nullptr;
  if (button == nullptr) {
    // The hub keeps a place for the card, never shown.
    wslog::Error("[RaidersHubCard] No lottery card: ", kTemplatePath, " does not load or has no BtnOpen.");
    if (card) card->Destroy();
    // Callers get a valid object even so. This one has no BtnOpen, which is what keeps Update from
    // ever showing it.
    card = &list.AddChild("RaidersCard");
    card->SetActive(false);
    return *card;
  }
  button->onClick.ConnectForever([] { Open(); });
  SetTextAt(*card, "Name", LocalizeUtil::GetText("hub_raiders_name"));
  SetTextAt(*card, "BtnOpen/Label", LocalizeUtil::GetText("hub_raiders_open"));
  card->SetActive(false);
  return *card;
}

void RaidersHubCard::Update(engine::GameObject& card) {
  const RaidersDataModule& data = RaidersData::GetRaidersData();
  // Offered only while the server has a term open, and only a card that can open the screen.
  card.SetActive(data.activityStatus != 0 && card.Find("BtnOpen") != nullptr);
  // Written even while the card is hidden, so the numbers are current when it appears.
  SetTextAt(card, "TextProgress",
            LocalizeUtil::GetText("hub_raiders_taken",
                                  std::vector<std::string>{std::to_string(data.allPlayersCatchCount),
                                                           std::to_string(data.catchNumberLimit)}));
}

void RaidersHubCard::BuildPanel(engine::GameObject& hub, std::function<void()> closed) {
  // If the screen cannot be created, closed is discarded and never called.
  if (RaidersViewaManager* raid = RaidersViewaManager::Create(hub)) raid->onHidden = std::move(closed);
}

void RaidersHubCard::Open() {
  RaidersViewaManager* raid = RaidersViewaManager::Instance();
  if (raid == nullptr) {
    wslog::Info("[RaidersHubCard] The raid screen is not built.");
    return;
  }
  raid->GetGameObject().SetActive(true);
}
