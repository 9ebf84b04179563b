/*
 * Starts a silent, off-screen engine of the requested size, builds one template under its root,
 * runs a few frames and saves the picture. Fonts, texts and component types are set up before the
 * template is instantiated, because its components may use them as they are created. Each step
 * that can fail prints its reason to stderr and returns the failure code; the engine is released
 * on every path when its owner goes out of scope.
 */
#include "app/TemplatePreview.h"

#include <iostream>

#include "activities/profit/ProfitViews.h"
#include "activities/coinwheel/LuckeyPan.h"
#include "activities/quiz/QuizViews.h"
#include "activities/raiders/RaidersViews.h"
#include "activities/redpacket/RedPacketViews.h"
#include "activities/rewards/RewardViews.h"
#include "activities/scratch/ScratchViews.h"
#include "activities/sign/SignViews.h"
#include "activities/sign/UILoginReward.h"
#include "activities/wheel/WheelViews.h"
#include "ads/AdViews.h"
#include "config/LocalizeUtil.h"
#include "config/ResourceText.h"
#include "config/i18n.h"
#include "engine/Engine.h"
#include "core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/templates/TemplateRegistry.h"
#include "game/screens/ScreenComponents.h"
#include "ui/ViewContoller.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kFrames = 3;  // the layout settles, then the picture is taken

// A component type the app gains needs its registration added here too, or previews will not know
// it.
void RegisterComponents() {
  game::ScreenComponents::Register();
  engine::TemplateRegistry::Register<i18n>("i18n");
  ViewContoller::RegisterTemplateComponents();
  RewardViews::Register();
  RedPacketViews::Register();
  UILoginReward::Register();
  SignViews::Register();
  ScratchViews::Register();
  ProfitViews::RegisterBuilders();
  WheelViews::Register();
  LuckeyPan::Register();
  QuizViews::Register();
  RaidersViews::Register();
  AdViews::Register();
}

}  // namespace

int TemplatePreview::Render(const AppOptions& options) {
  engine::EngineConfig config;
  // Fixed here, whatever --headless says.
  config.headless = true;
  config.audio = false;
  config.width = options.renderWidth;
  config.height = options.renderHeight;
  config.resourcesDir = options.resourcesDir;
  std::string error;
  std::unique_ptr<engine::Engine> engine = engine::Engine::Create(config, error);
  if (!engine) {
    std::cerr << "wordsearch: cannot start the engine: " << error << "\n";
    return kExitFailure;
  }
  // The folder is set before the reload, so that the reload already sees it.
  ResourceText::SetRoot(options.resourcesDir);
  LocalizeUtil::Reload();
  engine::Resources& resources = engine->GetResources();
  resources.MapFont(i18n::kChineseFont, resources.FontFile("CJK"));
  resources.MapFont(i18n::kEnglishFont, resources.FontFile("Bold"));
  RegisterComponents();

  // Asked separately so that a mistyped name gets a different message from a template that exists
  // but does not load.
  if (!engine->Templates().Exists(options.renderTemplate)) {
    std::cerr << "wordsearch: no template '" << options.renderTemplate << "' under " << options.resourcesDir
              << "\n";
    return kExitFailure;
  }
  // The view is attached to the engine's root and is not freed here.
  engine::GameObject* view = engine->Templates().Instantiate(options.renderTemplate, engine->Root());
  if (view == nullptr) {
    std::cerr << "wordsearch: the template '" << options.renderTemplate << "' does not load (see the log)\n";
    return kExitFailure;
  }
  // The frames must run before the screenshot, or the picture would show an unsettled layout.
  engine->Run(kFrames);
  if (!engine->Screenshot(options.renderOut)) {
    std::cerr << "wordsearch: could not write '" << options.renderOut << "'\n";
    return kExitFailure;
  }
  wslog::Info("[TemplatePreview] ", options.renderTemplate, " -> ", options.renderOut);
  return 0;
}
