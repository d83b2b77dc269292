// Pictures unscrambled off the game thread: the same pixels as in place, and
// the shared generator left exactly where an unscramble in place leaves it.
#include "foundation/graphics/PictureAhead.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <future>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "PictureTestSupport.h"
#include "foundation/core/Random.h"
#include "foundation/graphics/Dib.h"
#include "foundation/graphics/PictureScrambler.h"

namespace {

using picture_test::Make;
using picture_test::PixelsOf;

const char* const kAheadKey = "勇者の冒険";

std::uint32_t AheadPattern(int x, int y) { return static_cast<std::uint32_t>((x * 0x0B0301 + y * 0x010A07) & 0xFFFFFF); }

void MakeScrambledAhead(CDib& dib, int width, int height) {
  Make(dib, width, height, AheadPattern);
  ScramblePicture(dib, kAheadKey);
}

// A loader of the scrambled picture that touches nothing shared: the
// scrambling (which reseeds the shared generator) is done before, here.
std::function<bool(CDib&)> ScrambledLoader(int width, int height) {
  CDib dib;
  MakeScrambledAhead(dib, width, height);
  return [width, height, pixels = PixelsOf(dib)](CDib& picture) {
    Make(picture, width, height, [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; });
    return true;
  };
}

// The pixels and the next draw after an unscramble in place.
struct UnscrambledInPlace {
  std::vector<std::uint32_t> pixels;
  int nextDraw;
};

UnscrambledInPlace UnscrambleAheadInPlace(int width, int height) {
  CDib dib;
  MakeScrambledAhead(dib, width, height);
  SeedRandom(12345);
  dib.Unscramble(kAheadKey);
  return {PixelsOf(dib), NextRandom()};
}

TEST(PictureAheadTest, UnscrambleAsideMatchesInPlaceAndLeavesTheSharedGeneratorAlone) {
  const int sizes[][2] = {{1, 1}, {37, 23}, {640, 480}};
  for (const auto& size : sizes) {
    const UnscrambledInPlace expected = UnscrambleAheadInPlace(size[0], size[1]);
    CDib dib;
    MakeScrambledAhead(dib, size[0], size[1]);
    SeedRandom(777);
    const std::optional<std::uint32_t> after = UnscramblePictureAside(dib, kAheadKey);
    EXPECT_EQ(GetRandomSeed(), 777u) << size[0] << "x" << size[1];
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(PixelsOf(dib), expected.pixels) << size[0] << "x" << size[1];
    SeedRandom(*after);
    EXPECT_EQ(NextRandom(), expected.nextDraw) << size[0] << "x" << size[1];
  }
  // An empty picture is not unscrambled, so the generator is not to move.
  CDib empty;
  empty.Free();
  EXPECT_FALSE(UnscramblePictureAside(empty, kAheadKey).has_value());
}

TEST(PictureAheadTest, TakeHandsOverThePictureAndMovesTheGeneratorAsUnscrambleWould) {
  const UnscrambledInPlace expected = UnscrambleAheadInPlace(64, 48);
  StartPicturesAhead({{"_Opening1.bmp", AheadUnscramble::kAlways, ScrambledLoader(64, 48)}});
  UnscramblePicturesAhead(kAheadKey);
  SeedRandom(4242);  // the game draws meanwhile; the unscramble reseeds anyway
  CDib taken;
  ASSERT_EQ(TakePictureAhead("_Opening1.bmp", kAheadKey, taken), std::optional<bool>(true));
  EXPECT_EQ(PixelsOf(taken), expected.pixels);
  EXPECT_EQ(NextRandom(), expected.nextDraw);
  // Handed over once.
  EXPECT_FALSE(TakePictureAhead("_Opening1.bmp", kAheadKey, taken).has_value());
}

TEST(PictureAheadTest, PicturesAreTakenInAnyOrderAndAStandInIsUnscrambledOnlyWhenAlwaysAsked) {
  const UnscrambledInPlace expected = UnscrambleAheadInPlace(16, 8);
  // A file that could not be read: its 2 x 2 stand-in.
  auto standIn = [](CDib& picture) {
    picture.Create(2, 2);
    return false;
  };
  StartPicturesAhead({{"read", AheadUnscramble::kWhenRead, ScrambledLoader(16, 8)},
                      {"missing", AheadUnscramble::kWhenRead, standIn},
                      {"missing, unscrambled", AheadUnscramble::kAlways, standIn}});
  UnscramblePicturesAhead(kAheadKey);
  SeedRandom(5);
  CDib picture;
  EXPECT_EQ(TakePictureAhead("missing", kAheadKey, picture), std::optional<bool>(false));
  EXPECT_TRUE(picture.HasSize(2, 2));
  EXPECT_EQ(GetRandomSeed(), 5u);
  EXPECT_EQ(TakePictureAhead("missing, unscrambled", kAheadKey, picture), std::optional<bool>(false));
  EXPECT_NE(GetRandomSeed(), 5u);
  EXPECT_EQ(TakePictureAhead("read", kAheadKey, picture), std::optional<bool>(true));
  EXPECT_EQ(PixelsOf(picture), expected.pixels);
  EXPECT_EQ(NextRandom(), expected.nextDraw);
}

TEST(PictureAheadTest, AnotherNameOrKeyOrAPictureDroppedForgottenOrWithoutItsKeyIsNotHandedOver) {
  enum class Before { kNothing, kDrop, kForget, kNoKey };
  struct Case {
    const char* name;
    const char* key;
    Before before;
  };
  const Case cases[] = {{"_Opening2.bmp", kAheadKey, Before::kNothing},
                        {"_Opening1.bmp", "Adventure", Before::kNothing},
                        {"_Opening1.bmp", kAheadKey, Before::kDrop},
                        {"_Opening1.bmp", kAheadKey, Before::kForget},
                        {"_Opening1.bmp", kAheadKey, Before::kNoKey}};
  for (const Case& c : cases) {
    StartPicturesAhead({{"_Opening1.bmp", AheadUnscramble::kAlways, ScrambledLoader(16, 8)}});
    if (c.before != Before::kNoKey) UnscramblePicturesAhead(kAheadKey);
    if (c.before == Before::kDrop) DropPicturesAhead();
    if (c.before == Before::kForget) ForgetPictureAhead("_Opening1.bmp");
    SeedRandom(99);
    CDib picture(3, 2);
    EXPECT_FALSE(TakePictureAhead(c.name, c.key, picture).has_value()) << c.name << " " << c.key;
    EXPECT_TRUE(picture.HasSize(3, 2));
    EXPECT_EQ(GetRandomSeed(), 99u);
    DropPicturesAhead();
  }
}

// The files are read as soon as the pictures are started, before the key is
// known; a take before the key leaves the picture for a take after it.
TEST(PictureAheadTest, FilesAreReadBeforeTheKeyAndUnscrambledWhenItIsGiven) {
  const UnscrambledInPlace expected = UnscrambleAheadInPlace(24, 16);
  std::promise<void> fileRead;
  auto loader = ScrambledLoader(24, 16);
  StartPicturesAhead({{"early", AheadUnscramble::kAlways, [&fileRead, loader](CDib& picture) {
                         const bool read = loader(picture);
                         fileRead.set_value();
                         return read;
                       }}});
  // Far above what reading a tiny picture needs, for a busy machine.
  ASSERT_EQ(fileRead.get_future().wait_for(std::chrono::seconds(60)), std::future_status::ready);
  CDib picture;
  EXPECT_FALSE(TakePictureAhead("early", kAheadKey, picture).has_value());
  UnscramblePicturesAhead(kAheadKey);
  SeedRandom(1);
  ASSERT_EQ(TakePictureAhead("early", kAheadKey, picture), std::optional<bool>(true));
  EXPECT_EQ(PixelsOf(picture), expected.pixels);
  EXPECT_EQ(NextRandom(), expected.nextDraw);
}

// A file still being read holds up neither the unscrambling of the pictures
// read beside it nor its own forgetting: the reader that reads it settles
// it when it is done.
TEST(PictureAheadTest, AFileStillBeingReadHoldsUpNeitherTheOthersNorItsForgetting) {
  std::promise<void> open;
  std::shared_future<void> opened = open.get_future().share();
  auto slowLoader = [opened, loader = ScrambledLoader(64, 48)](CDib& picture) {
    opened.wait();
    return loader(picture);
  };
  StartPicturesAhead({{"slow", AheadUnscramble::kAlways, slowLoader},
                      {"quick", AheadUnscramble::kAlways, ScrambledLoader(16, 8)}});
  UnscramblePicturesAhead(kAheadKey);
  // Far above what the quick picture needs, for a busy machine.
  const auto bound = std::chrono::seconds(60);
  auto took = std::async(std::launch::async, [] {
    CDib picture;
    return TakePictureAhead("quick", kAheadKey, picture);
  });
  const bool tookInTime = took.wait_for(bound) == std::future_status::ready;
  auto forgot = std::async(std::launch::async, [] { ForgetPictureAhead("slow"); });
  const bool forgotInTime = forgot.wait_for(bound) == std::future_status::ready;
  open.set_value();
  EXPECT_TRUE(tookInTime);
  EXPECT_TRUE(forgotInTime);
  EXPECT_EQ(took.get(), std::optional<bool>(true));
  EXPECT_EQ(PicturesAheadLeft(), 0u);
  DropPicturesAhead();
}

// Forgetting one picture leaves the others to be taken; once every picture
// is taken or forgotten, nothing is left to wait for, key or not.
TEST(PictureAheadTest, AForgottenPictureLeavesTheOthersAndTheReadersEndWithoutAKey) {
  StartPicturesAhead({{"title", AheadUnscramble::kAlways, ScrambledLoader(64, 48)},
                      {"sheet", AheadUnscramble::kAlways, ScrambledLoader(16, 8)}});
  ForgetPictureAhead("title");
  UnscramblePicturesAhead(kAheadKey);
  CDib picture;
  EXPECT_FALSE(TakePictureAhead("title", kAheadKey, picture).has_value());
  EXPECT_EQ(TakePictureAhead("sheet", kAheadKey, picture), std::optional<bool>(true));
  // Both forgotten before any key: the last forget ends the readers.
  StartPicturesAhead({{"title", AheadUnscramble::kAlways, ScrambledLoader(64, 48)},
                      {"sheet", AheadUnscramble::kAlways, ScrambledLoader(16, 8)}});
  ForgetPictureAhead("sheet");
  ForgetPictureAhead("title");
  UnscramblePicturesAhead(kAheadKey);
  EXPECT_FALSE(TakePictureAhead("sheet", kAheadKey, picture).has_value());
}

TEST(PictureAheadTest, WhatALoadThrowsIsThrownWhenThePictureIsTaken) {
  StartPicturesAhead({{"huge", AheadUnscramble::kAlways, [](CDib&) -> bool { throw std::bad_alloc(); }},
                      {"plain", AheadUnscramble::kAlways, ScrambledLoader(16, 8)}});
  UnscramblePicturesAhead(kAheadKey);
  CDib picture;
  EXPECT_THROW(TakePictureAhead("huge", kAheadKey, picture), std::bad_alloc);
  EXPECT_EQ(TakePictureAhead("plain", kAheadKey, picture), std::optional<bool>(true));
  DropPicturesAhead();
}

// The player ends by _exit, but a program that ends through exit() with
// pictures not taken (a start-up that stopped early, before or after the
// scenario gave the key) must end plainly too.
TEST(PictureAheadTest, AProgramThatExitsWithPicturesNotTakenEndsWithItsCode) {
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        StartPicturesAhead({{"_Opening1.bmp", AheadUnscramble::kAlways, ScrambledLoader(64, 48)}});
        std::exit(3);
      },
      testing::ExitedWithCode(3), "");
  EXPECT_EXIT(
      {
        StartPicturesAhead({{"_Opening1.bmp", AheadUnscramble::kAlways, ScrambledLoader(64, 48)}});
        UnscramblePicturesAhead(kAheadKey);
        std::exit(4);
      },
      testing::ExitedWithCode(4), "");
  GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace
