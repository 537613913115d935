/*
 * Follows gun data from JSON to the screen: parsing a gun record, forming resource paths, building
 * a weapon from its template and filling the info card. The parser tests need only a trace and a
 * logger, while the weapon and card tests run on the engine of GunScreenFixture. Many expected
 * values for catalogue guns are read from the same resource files at run time, so those figures
 * can change without edits here. Bad records and templates are checked from two sides: nothing
 * comes back, and an error is logged.
 */
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "GunScreenFixture.h"
#include "game/GunInfoLoader.h"
#include "game/GunsInfoSetter.h"
#include "game/WeaponTemplate.h"
#include "platform/Effects.h"
#include "platform/sim/SimLogger.h"

namespace {

// A missing file leaves the text empty, and parsing empty text throws, so a call that returns
// proves the file exists and holds valid JSON.
nlohmann::json ReadResource(const std::string& path) {
  std::ifstream in(std::string(GUNSIM_ASSETS_DIR) + "/Resources/" + path + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str());
}

// The valid base that other tests spoil or adjust. A list of pairs that each start with a string
// becomes a JSON object, not an array, which is how the nested braces give gunSprite and art their
// keys.
nlohmann::json GoodRecord() {
  return {{"gunName", "Test"},
          {"placeOfOrigin", "P"},
          {"inService", "I"},
          {"designed", "D"},
          {"length", "L"},
          {"clipSize", 12},
          {"isBomb", false},
          {"fireSound", "bang"},
          {"gunSprite", {{"name", "g"}, {"width", 4}, {"height", 2}, {"art", {{"shapes", 1}}}}}};
}

}  // namespace

TEST(GunInfoLoaderTest, ReadsAGoodRecord) {
  sim::Trace trace;
  sim::SimLogger log(trace);
  const auto info = GunInfoLoader::Parse(GoodRecord().dump(), "good", log);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->gunName, "Test");
  EXPECT_EQ(info->clipSize, 12);
  EXPECT_FALSE(info->isBomb);
  ASSERT_TRUE(info->fireSound && info->gunSprite);
  EXPECT_EQ(info->fireSound->name, "bang");
  EXPECT_EQ(info->gunSprite->width, 4);
  // The art is held as JSON text, so it is parsed again and compared as a value; spacing and key
  // order do not matter.
  EXPECT_EQ(nlohmann::json::parse(info->gunSprite->art), GoodRecord()["gunSprite"]["art"]);
  EXPECT_TRUE(log.lines().empty());
}

TEST(GunInfoLoaderTest, BadRecordsAreLoggedAndYieldNothing) {
  struct Case {
    const char* what;
    std::string text;
  };
  // Copies the good record with one field replaced, or removed when the value is the discarded
  // marker. JSON text cannot hold a discarded value, so null stays free to be used as an ordinary
  // test value.
  auto with = [](const char* key, nlohmann::json value) {
    nlohmann::json r = GoodRecord();
    if (value.is_discarded())
      r.erase(key);
    else
      r[key] = std::move(value);
    return r.dump();
  };
  const nlohmann::json drop(nlohmann::json::value_t::discarded);
  // The first two texts are wrong as a whole; the others spoil one field of a good record. The
  // numbers are ones a careless conversion would let through: 4294967296 cut to 32 bits is 0, and
  // 1.5 cut to an integer is 1.
  const std::vector<Case> cases = {
      {"not JSON", "{\"gunName\": "},
      {"not an object", "[1, 2]"},
      {"missing name", with("gunName", drop)},
      {"clip size as text", with("clipSize", "12")},
      {"negative clip size", with("clipSize", -1)},
      {"clip size beyond 32 bits", with("clipSize", 4294967296LL)},
      {"fractional clip size", with("clipSize", 1.5)},
      {"bomb flag as text", with("isBomb", "yes")},
      {"fire sound as number", with("fireSound", 3)},
      {"sprite without width", with("gunSprite", {{"name", "g"}, {"height", 2}})},
      {"sprite as text", with("gunSprite", "g")},
  };
  for (const Case& c : cases) {
    // A new trace and logger for each case keep the line count below to that case alone.
    sim::Trace trace;
    sim::SimLogger log(trace);
    EXPECT_FALSE(GunInfoLoader::Parse(c.text, "bad", log).has_value()) << c.what;
    // Exactly one line: a bad record is neither refused silently nor reported twice. This is an
    // ASSERT because the next check reads lines()[0].
    ASSERT_EQ(log.lines().size(), 1u) << c.what;
    EXPECT_EQ(log.lines()[0].level, "error") << c.what;
  }
}

// The two path forms differ: the template folder is written Weapon_0, the record folder "Weapon 0"
// with a space. The exact strings are checked first, then that both lead to readable JSON.
TEST(CataloguePathsTest, GunAndSkinPathsPointAtShippedResources) {
  EXPECT_EQ(WeaponTemplate::PathFor(0, "A"), "Weapon_0/Weapon_A");
  EXPECT_EQ(GunInfoLoader::SkinRecordPath(0, "A"), "GunsInfos/Weapon 0/Weapon_0_A");
  EXPECT_NO_THROW(ReadResource(WeaponTemplate::PathFor(0, "A")));
  EXPECT_NO_THROW(ReadResource(GunInfoLoader::SkinRecordPath(0, "A")));
}

class WeaponTemplateTest : public GunScreenFixture {};

TEST_F(WeaponTemplateTest, BuildsACatalogueGunFromItsTemplate) {
  const nlohmann::json t = ReadResource("Weapon_3/Weapon_A");
  const nlohmann::json record = ReadResource(t["weapon"]["gunInfo"].get<std::string>());
  simulator().InitializeWeapon(3, "A");
  Weapon* weapon = simulator().currentWeapon;
  ASSERT_NE(weapon, nullptr);
  Run(0.1);

  platform::GameObject& root = weapon->gameObject();
  EXPECT_EQ(root.name(), t["name"].get<std::string>());
  EXPECT_FLOAT_EQ(root.worldPosition().y, t["position"][1].get<float>());
  EXPECT_NE(root.getComponent<platform::AudioSource>(), nullptr);
  EXPECT_EQ(weapon->audioSource, root.getComponent<platform::AudioSource>());
  EXPECT_NE(weapon->recoilEffect, nullptr);
  for (const char* part : {"body", "grip", "chamber", "magzine", "magzineReference"})
    EXPECT_NE(root.findChild(part), nullptr) << part;
  EXPECT_EQ(weapon->gripSprite, root.findChild("grip")->getComponent<platform::Image>());
  EXPECT_EQ(weapon->gripSprite->sprite()->name, t["parts"]["grip"]["sprite"]["name"]);
  // The template gives muzzleFlash as a number, and the weapon must hold that many entries.
  EXPECT_EQ(weapon->muzzleFlash.size(), t["weapon"]["muzzleFlash"].get<std::size_t>());
  EXPECT_EQ(weapon->gunType, DataManager::GunType::Pistol);
  EXPECT_FLOAT_EQ(weapon->fireDelay, t["weapon"]["fireDelay"].get<float>());
  EXPECT_EQ(weapon->vibrationDuration, t["weapon"]["vibrationDuration"].get<std::int64_t>());
  EXPECT_EQ(weapon->gunInfo.gunName, record["gunName"]);
  // A new weapon starts with a full clip, and the simulator shows one bullet image per round: a
  // clipSize of 12 means 12 remaining bullets and 12 images.
  EXPECT_EQ(weapon->remainingBullets, record["clipSize"].get<int>());
  EXPECT_EQ(weapon->fireSound->name, record["fireSound"]);
  EXPECT_EQ(simulator().bulletSprite, weapon->bulletSprite);
  EXPECT_EQ(simulator().bulletsImages->size(), record["clipSize"].get<std::size_t>());
}

TEST_F(WeaponTemplateTest, TimingsLeftOutKeepTheWeaponsInitialValues) {
  const nlohmann::json t = ReadResource("Weapon_43/Weapon_A");
  // Guards the premise: if this template gained a reloadTime, the 1.5 below would no longer show
  // that a missing key leaves the weapon's own value alone. A loader writing 0 for it would fail.
  ASSERT_FALSE(t["weapon"].contains("reloadTime"));
  simulator().InitializeWeapon(43, "A");
  ASSERT_NE(simulator().currentWeapon, nullptr);
  EXPECT_EQ(simulator().currentWeapon->gunType, DataManager::GunType::Grenade);
  EXPECT_FLOAT_EQ(simulator().currentWeapon->reloadTime, 1.5f);
  EXPECT_FLOAT_EQ(simulator().currentWeapon->chamberDistance, 0);
}

TEST_F(WeaponTemplateTest, UnusableTemplatesCreateNothing) {
  struct Case {
    const char* what;
    std::string text;
  };
  nlohmann::json noWeapon = TestTemplate();
  noWeapon.erase("weapon");
  nlohmann::json unknownType = TestTemplate({{"gunType", "Cannon"}});
  nlohmann::json noRecord = TestTemplate({{"gunInfo", "Test/Missing"}});
  nlohmann::json badPosition = TestTemplate();
  // Two numbers make an array that lacks the third coordinate.
  badPosition["position"] = {1, 2};
  const std::vector<Case> cases = {{"not JSON", "{"},
                                   {"no weapon description", noWeapon.dump()},
                                   {"unknown gun type", unknownType.dump()},
                                   {"missing gun record", noRecord.dump()},
                                   {"short position", badPosition.dump()}};
  for (const Case& c : cases) {
    // The engine and its trace live through all the cases, so both counts are taken anew and
    // compared as differences. An unchanged object count shows that a refused template leaves no
    // half-built objects behind.
    const std::size_t objectsBefore = engine().objects().size();
    const std::size_t errorsBefore = engine().trace().count(
        "log", [](const sim::TraceRecord& r) { return r["level"] == "error"; });
    engine().resources().overrideText("Weapon_91/Weapon_A", c.text);
    EXPECT_EQ(WeaponTemplate::Load(engine(), 91, "A"), nullptr) << c.what;
    EXPECT_EQ(engine().objects().size(), objectsBefore) << c.what;
    EXPECT_GT(engine().trace().count(
                  "log", [](const sim::TraceRecord& r) { return r["level"] == "error"; }),
              errorsBefore)
        << c.what;
  }
}

// The skin becomes part of the resource path, as "A" does in Weapon_A, so one with parent-folder
// steps must leave no current weapon.
TEST_F(WeaponTemplateTest, PathsLeavingTheResourcesAreRefused) {
  simulator().InitializeWeapon(3, "../../etc");
  EXPECT_EQ(simulator().currentWeapon, nullptr);
}

TEST_F(WeaponTemplateTest, InfoCardScalesBombsSmaller) {
  auto& card = engine().createObject("Card").addComponent<GunsInfoSetter>();
  auto& image = engine().createObject("CardImage").addComponent<platform::Image>();
  auto& name = engine().createObject("CardName").addComponent<platform::Text>();
  card.gunImage = &image;
  card.gunNameText = &name;
  // One card serves both rounds, so the second also shows that the scale is set afresh: it must be
  // 1.45 after the bomb's 0.75, not their product 1.0875.
  for (bool bomb : {true, false}) {
    GunInfo info = *GunInfoLoader::Parse(GoodRecord().dump(), "card", engine().log());
    info.isBomb = bomb;
    card.SetGunsInfo(info);
    const float factor = bomb ? card.bombImageSize : card.defaultGunImageSize;
    EXPECT_FLOAT_EQ(image.gameObject().localScale().x, factor);
    EXPECT_FLOAT_EQ(image.gameObject().localScale().z, factor);
    // The image keeps the sprite's own 4 by 2 size; the factor goes into the object's scale only.
    EXPECT_EQ(image.size(), (platform::Vec2{4, 2}));
    EXPECT_EQ(name.text(), info.gunName);
  }
  // The loop compares with the card's own fields and would pass for other factors too, so the
  // actual defaults are pinned here.
  EXPECT_FLOAT_EQ(card.bombImageSize, 0.75f);
  EXPECT_FLOAT_EQ(card.defaultGunImageSize, 1.45f);
}
