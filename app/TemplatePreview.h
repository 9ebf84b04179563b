#pragma once
// `wordsearch --render-template Prefabs/X --out x.png [--size WxH]`: draws one
// view template headless, alone on the screen, and writes a PNG, for a quick
// look at a layout while editing its JSON. Every component type the app
// knows is registered; the views bind their children as in the game (a
// missing child is logged), but no view is opened, so the texts are the
// template's own.

#include "app/AppOptions.h"

class TemplatePreview {
 public:
  // The process exit code: 0 written, 1 the template or the PNG failed.
  [[nodiscard]] static int Render(const AppOptions& options);
};
