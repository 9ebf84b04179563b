#include "app/wiring/SignWiring.h"

#include "activities/sign/UILoginReward.h"

SignWiring::SignWiring(const AppServices& /*services*/) {
  UILoginReward::Register();
}
