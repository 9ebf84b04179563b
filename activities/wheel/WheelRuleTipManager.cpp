/*
 * Shows one of three rule texts in a single sheet with a title and an OK button. InitView picks
 * the text, the matching Update method supplies it, and UpdateText writes it to the labels after
 * Shown has converted it. The wheel's text comes from WheelData at the time of opening, while the
 * other two are constants here. Awake must have bound the labels first, since UpdateText skips a
 * label that is null.
 */
#include "activities/wheel/WheelRuleTipManager.h"

#include "activities/wheel/WheelData.h"
#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateRegistry.h"
#include "engine/ui/Text.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"

namespace {

// The line breaks here are a backslash followed by an n, two characters at run time, which Shown
// turns into real breaks.
const char* kQuizRule =
    "The first one who is more closer to the average number wins, and win all bonus.\\n\\n1.Each player has 10 "
    "times to quiz;\\n\\n2.Number from 0000-9999；\\n\\n3.Jackpot 100,000 points;\\n\\n4.Each number need 100 "
    "points.\\n\\n5. The average number will be calculated after lottery. The one who is more closer to the "
    "average number wins; if there are more than one, the first player won.\\n\\n6.4 times will show an ad."
    "\\n\\n7. There are 4 times every day,\\n0:00\\n6:00\\n12:00\\n18:00\\n";

// This text holds real line feeds, which Shown copies unchanged. Keep the color tags free of
// spaces, as Shown would widen those too. In the example the product is 18,059,670,018, and 670 is
// its fourth to sixth digit from the right.
const char* kRaidersRule =
    "<color=#57D8E7>Get Raid Coupon:</color>\nWatch ad may get;\n\n<color=#57D8E7>Join:</color>\n Use 1 coupon "
    "to raid once, lottery will begin when raid times reach 1,000. Winner goes to the one who has the same "
    "number to the raid number.\n\n<color=#57D8E7>Rule:</color>\nWinning Number will be the 4th, 5th and 6th "
    "number of first raid time multiple by the last raid time. \n\nFor example:First raid time is 13:34:58, the "
    "last raid time is 13:53:21\n133458x135321 18059 670 018\n so the lottery number is 670\n\n If raid times "
    "not reach 1000, then the first raid time will be the next time.\n For example, first time 13:34:58, when "
    "13:54:58 only 688 times, then the  first time will be the next raid time.\n\n<color=#57D8E7>Lottery "
    "Time:</color>\n Lottery time will begin when raid times reach 1,000.";

}  // namespace

std::string WheelRuleTipManager::Shown(const std::string& rule) {
  std::string out;
  for (std::size_t i = 0; i < rule.size(); ++i) {
    // Near the end compare sees only the characters that are left, so a lone final backslash does
    // not match and is copied as it is.
    if (rule.compare(i, 2, "\\n") == 0) {
      out += '\n';
      // Skips the n of the pair; the loop's own step skips the backslash.
      ++i;
    } else if (rule[i] == ' ') {
      out += "\u3000";
    } else {
      out += rule[i];
    }
  }
  return out;
}

void WheelRuleTipManager::Register() {
  engine::TemplateRegistry::Register<WheelRuleTipManager>("WheelRuleTipManager");
  ViewContoller::RegisterTemplateView(ENUM_VIEWS::WheelRuleTipManager);
}

void WheelRuleTipManager::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/labTitle");
  content = bind.Object("Panel/Content");
  labBody = bind.Text("Panel/Content/labBody");
  bind.Click("Panel/btnOk", [this] { OnCloseClick(); });
  labButton = bind.Text("Panel/btnOk/Label");
}

void WheelRuleTipManager::InitView(ENUM_VIEWS id) {
  UIBaseView::InitTitle(id);
  UpdateDialRuleView();
}

void WheelRuleTipManager::InitView(ENUM_VIEWS id, const ViewParams& dic) {
  UIBaseView::InitTitle(id);
  // A missing rule and an unknown one both end at the wheel's text.
  const std::string rule = dic.String("rule").value_or("wheel");
  if (rule == "quiz")
    UpdateQuizRuleView();
  else if (rule == "raiders")
    UpdateRaidersRuleView();
  else
    UpdateDialRuleView();
}

void WheelRuleTipManager::UpdateText(const std::string& rule) {
  if (labTitle) labTitle->SetText(LocalizeUtil::GetText("wheel_rule"));
  if (labButton) labButton->SetText(LocalizeUtil::GetText("wheel_got_it"));
  if (labBody) labBody->SetText(Shown(rule));
}

void WheelRuleTipManager::UpdateDialRuleView() {
  const WheelData& data = WheelData::Instance();
  std::string rule = data.DialRuleText();
  const std::string odds = data.OddsText();
  // The odds are added only when both texts exist, so no heading stands alone. The breaks are
  // written as two-character pairs because Shown converts the whole string later.
  if (!rule.empty() && !odds.empty()) rule += "\\n\\n" + LocalizeUtil::GetText("wheel_odds_title") + "\\n" + odds;
  UpdateText(rule);
}

void WheelRuleTipManager::UpdateQuizRuleView() {
  UpdateText(kQuizRule);
}

void WheelRuleTipManager::UpdateRaidersRuleView() {
  UpdateText(kRaidersRule);
}
