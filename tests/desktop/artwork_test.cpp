// Every picture the machine can make has a drawing and a size, and every sound a recipe.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <set>
#include <string>

#include "assets/placements.hpp"
#include "assets/sounds.hpp"
#include "assets/symbol_sizes.hpp"
#include "platform/sdl/art/art.hpp"
#include "platform/sdl/audio/synth.hpp"

namespace kwiba {
namespace {

// The symbols of the face: the placement table, the pictures with the artwork and their children, the
// reel families, the digit glyphs, the windows and tap targets.
std::set<std::string> faceSymbols() {
  std::set<std::string> out;
  for (const auto& line : assets::placementTable())
    for (const auto& p : line.pictures) out.insert(std::string(p.symbol));
  for (const auto& lamp : assets::lamps()) {
    out.insert(std::string(lamp.symbol));
    out.insert(std::string(lamp.symbol) + "_on");
  }
  for (const auto& set : assets::sets())
    for (int i = 0; i < set.count; ++i) out.insert(std::string(set.name) + "_" + std::to_string(set.firstNumber + i));
  for (const auto& p : assets::artworkPictures()) out.insert(std::string(p.symbol));
  for (const auto& c : assets::children()) {
    out.insert(std::string(c.parentSymbol));
    out.insert(std::string(c.symbol));
  }
  for (const char* side : {"krone", "30", "40", "50", "70", "90", "150", "180", "310", "370"})
    for (const char* lit : {"", "_on"}) out.insert(std::string("w_") + side + lit);
  for (const char* middle : {"30", "40", "50", "70", "90", "150", "180", "310", "370", "krone", "krone_s", "101010", "50g"})
    for (const char* lit : {"", "_on"}) out.insert(std::string("w_m_") + middle + lit);
  for (int r = 0; r < 3; ++r) out.insert(std::string(assets::reel(r).spinning));
  for (char style : {'y', 'r', 'g'})
    for (int d = 0; d < 10; ++d) out.insert(std::string(1, style) + std::to_string(d));
  for (const char* s : {"walzenpanel", "display_coins2", "display_muenzspeicher2", "_fenster_menu"}) out.insert(s);
  return out;
}

TEST(Artwork, EveryPictureOfTheFaceHasADrawingAndASize) {
  for (const auto& symbol : faceSymbols()) {
    EXPECT_TRUE(art::hasSymbol(symbol)) << symbol;
    EXPECT_TRUE(assets::symbolSize(symbol).has_value()) << symbol;
  }
  // and the library draws nothing that has no size (it would be drawn into no texture)
  for (const auto& symbol : art::librarySymbols()) EXPECT_TRUE(assets::symbolSize(symbol).has_value()) << symbol;
}

TEST(Artwork, TheFaceIsOpenOverTheReelsAndTheButtonBayOnly) {
  const auto size = art::symbolSize("bg");
  ASSERT_EQ(size.w, assets::kStageWidth);
  ASSERT_EQ(size.h, assets::kStageHeight);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.w, size.h);
  cairo_t* cr = cairo_create(s);
  art::drawSymbol(cr, "bg", 0, "");
  cairo_destroy(cr);
  cairo_surface_flush(s);
  auto alpha = [&](int x, int y) {
    return cairo_image_surface_get_data(s)[y * cairo_image_surface_get_stride(s) + x * 4 + 3];
  };
  for (int r = 0; r < 3; ++r) {  // each reel's middle win row shows through
    const auto& reel = assets::reel(r);
    EXPECT_EQ(alpha(static_cast<int>(reel.x) + 20, 320), 0) << reel.name;
  }
  for (const auto& p : assets::artworkPictures()) {
    if (p.y > 800) {
      EXPECT_EQ(alpha(static_cast<int>(p.x) + 43, static_cast<int>(p.y) + 28), 0) << p.name;
    }
  }
  EXPECT_EQ(alpha(320, 100), 255);  // the logo bay
  EXPECT_EQ(alpha(60, 600), 255);   // the left ladder board
  cairo_surface_destroy(s);
}

TEST(Sounds, EveryOneOfTheFortyTwoIsShortLevelledAndItsOwn) {
  std::set<std::vector<std::int16_t>> seen;
  for (auto name : assets::kSoundNames) {
    SCOPED_TRACE(std::string(name));
    const auto samples = audio::synthesizeSound(name, 22050);
    ASSERT_FALSE(samples.empty());
    EXPECT_LE(samples.size(), 22050u * 577 / 25);  // no sound longer than the crown show's 577 ticks
    int peak = 0;
    for (auto v : samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GT(peak, 3000);
    EXPECT_LE(peak, static_cast<int>(0.9 * 32767) + 1);
    EXPECT_TRUE(seen.insert(samples).second) << "sounds like another one";
  }
  EXPECT_TRUE(audio::synthesizeSound("no_such_sound", 22050).empty());
}

// The app that quits while the sounds are still being made does not wait for the one under way.
TEST(Sounds, ARenderingThatIsCancelledEndsWithNothing) {
  const std::atomic<bool> goOn{false}, cancel{true};
  const auto whole = audio::synthesizeSound("vollbild_krone_s", 8000);
  ASSERT_FALSE(whole.empty());
  EXPECT_EQ(audio::synthesizeSound("vollbild_krone_s", 8000, &goOn).size(), whole.size());  // its noise is new each time
  EXPECT_TRUE(audio::synthesizeSound("vollbild_krone_s", 8000, &cancel).empty());
}

}  // namespace
}  // namespace kwiba
