// One pass of the item list of a large bag: the option lines of 500 stacks
// pushed into the 15 x 20 list window and one drawing of it, beside the
// drawing alone as the anchor.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/graphics/Dib.h"
#include "foundation/platform/Font.h"
#include "foundation/platform/MainWindow.h"
#include "game/kit/GameFonts.h"
#include "game/kit/MessageWindow.h"
#include "game/kit/WindowSkin.h"
#include "game/world/ItemStack.h"
#include "scenario/ItemData.h"

namespace {

constexpr int kStacks = 500;

// The items and a chain of one stack each, every tenth a stack of several.
class ItemListFixture {
 public:
  ItemListFixture() : screen_(kScreenWidth, kScreenHeight), font_(16, kFontWeightNormal, false, 0x31, "IPAGothic") {
    g_Screen = &screen_;
    g_GameFont = &font_;
    g_FrameSkin.Create(128, 96);
    g_FrameSkin.FillRect(0, 0, 128, 96, 0x404080);
    CItemStack* last = nullptr;
    for (int i = 0; i < kStacks; ++i) {
      auto item = std::make_unique<CItemData>();
      item->SetId(i + 1);
      item->SetName(("Item" + std::to_string(1000 + i)).c_str());
      auto* stack = new CItemStack(item.get());
      stack->SetCount(i % 10 == 0 ? 12 : 1);
      if (last) {
        last->SetNext(stack);
      } else {
        head_ = stack;
      }
      last = stack;
      items_.push_back(std::move(item));
    }
    window.Init(1, 5, 15, 20, kWindowTranslucent | kWindowArrows);
    window.Open();
  }
  ~ItemListFixture() {
    delete head_;
    g_GameFont = nullptr;
    g_Screen = nullptr;
  }
  ItemListFixture(const ItemListFixture&) = delete;
  ItemListFixture& operator=(const ItemListFixture&) = delete;

  const CItemStack* Head() const { return head_; }
  CDib& Screen() { return screen_; }
  CMessageWindow window;

 private:
  CDib screen_;
  CFont font_;
  std::vector<std::unique_ptr<CItemData>> items_;
  CItemStack* head_ = nullptr;
};

void BM_ItemListPushAndRender(benchmark::State& state) {
  ItemListFixture f;
  for (auto _ : state) {
    f.window.Clear();
    benchmark::DoNotOptimize(CItemStack::PushOptions(f.Head(), &f.window, 0));
    f.window.Render();
    benchmark::DoNotOptimize(f.Screen().Pixels());
  }
}
BENCHMARK(BM_ItemListPushAndRender);

// The anchor: drawing the same filled window again.
void BM_ItemListRenderOnly(benchmark::State& state) {
  ItemListFixture f;
  CItemStack::PushOptions(f.Head(), &f.window, 0);
  for (auto _ : state) {
    f.window.Render();
    benchmark::DoNotOptimize(f.Screen().Pixels());
  }
}
BENCHMARK(BM_ItemListRenderOnly);

}  // namespace
