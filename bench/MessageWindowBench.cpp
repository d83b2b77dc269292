// One frame of a menu: the message window drawing a full 20 x 5 page of
// double-byte text in the game font onto the screen.
#include <benchmark/benchmark.h>

#include <string>

#include "foundation/graphics/Dib.h"
#include "foundation/platform/Font.h"
#include "foundation/platform/MainWindow.h"
#include "game/kit/GameFonts.h"
#include "game/kit/MessageWindow.h"
#include "game/kit/WindowSkin.h"

namespace {

void BM_MessageWindowRenderFullPage(benchmark::State& state) {
  CDib screen(kScreenWidth, kScreenHeight);
  g_Screen = &screen;
  CFont font(16, kFontWeightNormal, false, 0x31, "IPAGothic");
  g_GameFont = &font;
  g_FrameSkin.Create(128, 96);
  g_FrameSkin.FillRect(0, 0, 128, 96, 0x404080);

  CMessageWindow window;
  window.Init(9, 23, 20, 5, kWindowTranslucent | kWindowArrows);
  window.Open();
  // Twenty double-byte characters fill one 20-tile line; five lines a page.
  std::string page;
  for (int line = 0; line < 5; ++line) page += "あいうえおかきくけこさしすせそたちつてと\n";
  page.pop_back();
  window.PushString(page.c_str(), 0xFFFFFF, 0);
  for (auto _ : state) {
    window.Render();
    benchmark::DoNotOptimize(screen.Pixels());
  }
  g_GameFont = nullptr;
  g_Screen = nullptr;
}
BENCHMARK(BM_MessageWindowRenderFullPage);

}  // namespace
