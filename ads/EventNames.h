#pragma once
// Names of the attribution events the launch, sign-in, wheel and red-packet
// code report through AppsflyerMgr::TrackEvent.

struct AF_EventConst {
  static constexpr const char* LEVEL_RED_PACK = "LEVEL_RED_PACK";
  static constexpr const char* GAME_SIGN = "GAME_SIGN";
  static constexpr const char* GAME_WHEEL = "GAME_WHEEL";
};

struct AppflyerEventDefine {
  static constexpr const char* AdSignTimeOut = "AdSignTimeOut";
};
