/*
 * Ties the component names used by the ad templates to their classes. It has to run before such a
 * template is instantiated, so the builders of the ad views call it first.
 */
#include "ads/AdViews.h"

#include "ads/AdPlaceholderView.h"
#include "ads/OfferWalls.h"
#include "engine/templates/TemplateRegistry.h"

void AdViews::Register() {
  using engine::TemplateRegistry;
  TemplateRegistry::Register<UITapjoyManager>("UITapjoyManager");
  TemplateRegistry::Register<ChooseOfferwallManager>("ChooseOfferwallManager");
  TemplateRegistry::Register<OfferwallChooser>("OfferwallChooser");
  TemplateRegistry::Register<TapjoyButtonScript>("TapjoyButtonScript");
  TemplateRegistry::Register<AdPlaceholderView>("AdPlaceholderView");
}
