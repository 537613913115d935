/*
 * Checks how JSON art text becomes drawable shapes. Hand-written samples pin down kinds, colours,
 * points and the treatment of bad input, and the last test runs the same parser over the weapon
 * files under GUNSIM_ASSETS_DIR. Parse returns the shapes it could read and puts its complaint
 * into an optional string, so most checks look at both results together.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/sdl/SpriteArt.h"

namespace {

TEST(SpriteArtTest, ReadsEachKindWithItsColourAndPoints) {
  const std::string art =
      R"({"shapes":[{"kind":"rect","x":0.1,"y":0.2,"w":0.3,"h":0.4,"color":"#102030"},)"
      R"({"kind":"ellipse","x":0,"y":0,"w":1,"h":1,"color":"#80ffffff"},)"
      R"({"kind":"poly","x":0,"y":0,"w":1,"h":1,"color":"#000000","points":[[0,0],[1,0],[0.5,1]]}]})";
  std::string problem;
  const auto shapes = sdl::SpriteArt::Parse(art, &problem);
  ASSERT_EQ(shapes.size(), 3u);
  EXPECT_TRUE(problem.empty()) << problem;
  EXPECT_EQ(shapes[0].kind, sdl::ArtShape::Kind::Rect);
  EXPECT_FLOAT_EQ(shapes[0].h, 0.4f);
  // Six digits leave the alpha out, and it becomes 255.
  EXPECT_EQ(shapes[0].color, (sdl::Rgba{0x10, 0x20, 0x30, 255}));
  EXPECT_EQ(shapes[1].kind, sdl::ArtShape::Kind::Ellipse);
  // Eight digits carry the alpha first.
  EXPECT_EQ(shapes[1].color, (sdl::Rgba{255, 255, 255, 0x80}));
  ASSERT_EQ(shapes[2].points.size(), 3u);
  EXPECT_FLOAT_EQ(shapes[2].points[2].x, 0.5f);
  EXPECT_FLOAT_EQ(shapes[2].points[2].y, 1.0f);
}

TEST(SpriteArtTest, LeavesOutShapesItCannotDrawAndSaysWhy) {
  const std::string art =
      R"({"shapes":[{"kind":"star","color":"#ffffff"},{"kind":"rect","color":"red"},)"
      R"({"kind":"poly","color":"#ffffff","points":[[0,0],[1,1]]},)"
      R"({"kind":"rect","x":0,"y":0,"w":1,"h":1,"color":"#ffffff"}]})";
  std::string problem;
  const auto shapes = sdl::SpriteArt::Parse(art, &problem);
  // An unknown kind, a colour that is not in hex and a poly of two points are each dropped; one
  // bad shape does not cost the good rect after them.
  EXPECT_EQ(shapes.size(), 1u);
  EXPECT_NE(problem.find("star"), std::string::npos) << problem;
}

TEST(SpriteArtTest, TextThatIsNotArtGivesNoShapes) {
  std::string problem;
  EXPECT_TRUE(sdl::SpriteArt::Parse("not json", &problem).empty());
  EXPECT_FALSE(problem.empty());
  // This is valid JSON of the wrong structure, and the call passes no string for the problem, so
  // Parse has to manage without one.
  EXPECT_TRUE(sdl::SpriteArt::Parse(R"({"shapes":5})").empty());
  EXPECT_TRUE(sdl::SpriteArt::Parse("[]").empty());
}

TEST(SpriteArtTest, EveryPartOfEveryShippedGunCanBeDrawn) {
  // The art of the gun templates must read completely, or a part would be missing on screen.
  int parts = 0;
  for (int gun = 0; gun < 46; ++gun) {
    for (const char* skin : {"A", "B", "C", "D"}) {
      const std::string path = std::string(GUNSIM_ASSETS_DIR) + "/Resources/Weapon_" +
                               std::to_string(gun) + "/Weapon_" + skin + ".json";
      std::ifstream file(path);
      // Stops the test at a file that does not open, since parsing its empty stream would only
      // throw without naming the path.
      ASSERT_TRUE(file) << path;
      const auto json = nlohmann::json::parse(file);
      for (const auto& [name, part] : json.at("parts").items()) {
        // A part without a sprite is not counted, so it cannot help to reach the minimum below.
        if (!part.contains("sprite")) continue;
        std::string problem;
        // The art is a nested object here while Parse takes text, so it is turned back into JSON
        // text first.
        const auto shapes = sdl::SpriteArt::Parse(part["sprite"]["art"].dump(), &problem);
        EXPECT_FALSE(shapes.empty()) << path << " " << name;
        EXPECT_TRUE(problem.empty()) << path << " " << name << ": " << problem;
        ++parts;
      }
    }
  }
  EXPECT_GE(parts, 46 * 4 * 3);  // body, chamber and magazine at least
}

}  // namespace
