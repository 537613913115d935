/*
 * Builds the gun screen as a tree of objects under one canvas and leaves pointers to its parts in
 * the UI manager, which shows, hides and fills them later. BuildGunCanvas runs the helpers in
 * turn, and each hangs its objects on the canvas. Button presses come back through lambdas that
 * hold the manager by reference, so it must outlive the buttons. The order of the calls matters
 * where a later step reads what an earlier one stored in the manager or added to the canvas.
 */
#include "screens/GunCanvasLayout.h"

#include <array>

#include "game/BulletSpawner.h"
#include "game/GassSmoke.h"
#include "game/GetInput.h"
#include "game/GunsInfoSetter.h"
#include "game/MyAwesomeFlashlightAndroid.h"
#include "game/ShakeDetector.h"
#include "game/WeaponSimulator.h"
#include "platform/AudioSource.h"
#include "platform/Effects.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"
#include "screens/FireControlsLayout.h"
#include "screens/GunItem.h"
#include "screens/GunScreenPanels.h"
#include "screens/LayoutNames.h"
#include "screens/ProceduralSprites.h"
#include "screens/SkinPanel.h"
#include "screens/UIManager.h"
#include "screens/UiFactory.h"

namespace screens {

namespace {

constexpr std::array<const char*, 4> kSkinIds = {"A", "B", "C", "D"};

// The parts the simulator points to are made before it, and the spawner and the input component
// after it, because both take its address. They are joined by raw pointers, so none of these
// objects can be removed on its own without clearing the pointers to it.
void BuildSimulator(platform::Engine& engine, platform::GameObject& canvas, UIManager& ui) {
  auto& bullets = MakePanel(engine, "BulletsParent", &canvas, {-480, 860, 0});
  // The simulator is given the Animator, not the image, so the chain goes from the image to its
  // object and adds the component there.
  auto& flash =
      MakeImage(engine, "ScreenFlash", &canvas, PlainSprite("screen_flash", 1080, 1920, "#fffde7"))
          .gameObject()
          .addComponent<platform::Animator>();
  auto& beep = engine.createObject("BombBeep", &canvas).addComponent<platform::AudioSource>();
  beep.setClip(platform::AudioClip{"bomb_beep"});

  auto& simulator = engine.createObject("WeaponSimulator", &canvas).addComponent<WeaponSimulator>();
  simulator.bulletsParent = &bullets;
  simulator.flashSprite = &flash;
  simulator.bombBeepAudio = &beep;
  ui.weaponSimulator = &simulator;

  auto& spawner = engine.createObject("BulletSpawner", &canvas).addComponent<BulletSpawner>();
  spawner.weaponSimulator = &simulator;
  // A template for the casings: 24 x 56 scaled by 0.6 comes to 14.4 x 33.6.
  spawner.bullet.sprite = PlainSprite("casing", 24, 56, "#c9a227");
  spawner.bullet.scale = {0.6f, 0.6f, 1};
  spawner.bullet.gravityScale = 1.5f;
  // Points right and up, 1.6 up for each 1 across. Its length is about 1.89, not 1, which matters
  // when the force limits below are tuned.
  spawner.forceDirection = {1, 1.6f, 0};
  spawner.moveForceMin = 2.5f;
  spawner.moveForceMax = 4;
  // The range is symmetric about zero, so neither direction of spin is favoured.
  spawner.torqueMin = -180;
  spawner.torqueMax = 180;

  // The shake detector comes before the fire area so a shake is read in the frame it happens.
  engine.createObject("ShakeDetector", &canvas).addComponent<ShakeDetector>();
  auto& fireArea = MakePanel(engine, layout::kFireArea, &canvas);
  auto& input = fireArea.addComponent<GetInput>();
  input.weaponSimulator = &simulator;
  auto& pointer = fireArea.addComponent<platform::PointerArea>();
  // Both handlers hold the input component by reference. It sits on the same object as the pointer
  // area, so the two share a lifetime.
  pointer.setOnPointerDown([&input] { input.OnPointerDown(); });
  pointer.setOnPointerUp([&input] { input.OnPointerUp(); });

  // See-through, so the gun and its broken screen still show under the light.
  auto& insideFlash = MakeImage(engine, layout::kInsideFlash, &canvas,
                                PlainSprite("inside_flash", 1080, 1920, "#99fffff0"));
  // Starts dark; the flashlight component below gets a pointer to this object, not to its image.
  insideFlash.gameObject().setActive(false);
  engine.createObject("Flashlight", &canvas)
      .addComponent<MyAwesomeFlashlightAndroid>()
      .insideFlash = &insideFlash.gameObject();

  // The smoke a smoke grenade's shot starts (its template binds it), over the middle of the screen.
  auto& smokeObject = engine.createObject("GassSmoke", &canvas);
  // The right side of an assignment is evaluated first, so the particle effect is already on the
  // object when GassSmoke is added.
  smokeObject.addComponent<GassSmoke>().smokeParticles =
      &smokeObject.addComponent<platform::ParticleEffect>();
}

// Both pictures are built in full and then switched off, so showing one later needs only its
// object to be activated.
void BuildCountDownAndAftermath(platform::Engine& engine, platform::GameObject& canvas,
                                UIManager& ui) {
  auto& countDown = MakeImage(engine, "CountDown", &canvas,
                              IconSprite("countdown", 300, "#b71c1c", "#000000"), {0, 300, 0});
  // The text is a child of the countdown picture and is hidden with it. The manager keeps the text
  // and the picture's object apart: one to write to, one to show or hide.
  ui.countDownText = &MakeText(engine, "CountDownText", &countDown.gameObject(), "5");
  countDown.gameObject().setActive(false);
  ui.CountDownGO = &countDown.gameObject();

  auto& broken = MakeImage(engine, "BrokenScreen", &canvas,
                           PlainSprite("broken_screen", 1080, 1920, "#80ffffff"));
  broken.gameObject().setActive(false);
  ui.brokenScreen = &broken.gameObject();
}

// The buttons get no click handler here because GunItem::start() adds its own. They also get no
// gun id or record, as these depend on the gun chosen later.
void BuildSkinPanel(platform::Engine& engine, platform::GameObject& canvas) {
  auto& panel = MakePanel(engine, "SkinPanel", &canvas, {0, -840, 0});
  auto& skins = panel.addComponent<SkinPanel>();
  for (std::size_t i = 0; i < kSkinIds.size(); ++i) {
    // Four buttons centred on the panel: x is -330, -110, 110 and 330. The frames are 200 wide,
    // which leaves gaps of 20.
    auto& button = MakeButton(engine, layout::SkinButton(kSkinIds[i]), &panel,
                              PlainSprite("skin_button_frame", 200, 130, "#20262e"), nullptr,
                              {-330.0f + 220.0f * static_cast<float>(i), 0, 0});
    auto& item = button.gameObject().addComponent<GunItem>();
    // With this flag set, GunItem::start() returns before it looks for a record, so an empty one
    // is not logged as an error.
    item.isSkinItem = true;
    item.skinID = kSkinIds[i];
    item.thumbnail =
        &MakePanel(engine, "Thumbnail", &button.gameObject()).addComponent<platform::Image>();
    skins.guns.push_back(&item);
  }
}

// The texts start empty and the pictures without a sprite; the setter holds a pointer to each of
// them. Rows step down by 100 from 0 to -400, inside the card's lower edge at -600.
void BuildInfoCard(platform::Engine& engine, platform::GameObject& canvas, UIManager& ui) {
  auto& card = MakeImage(engine, layout::kGunsInfoCanvas, &canvas,
                         PlainSprite("info_card", 900, 1200, "#e61b1f24"))
                   .gameObject();
  auto& setter = card.addComponent<GunsInfoSetter>();
  setter.gunImage =
      &MakePanel(engine, "GunImage", &card, {0, 300, 0}).addComponent<platform::Image>();
  setter.gunNameText = &MakeText(engine, "GunName", &card, "", {0, 0, 0});
  setter.placeOfOriginText = &MakeText(engine, "PlaceOfOrigin", &card, "", {0, -100, 0});
  setter.inServiceText = &MakeText(engine, "InService", &card, "", {0, -200, 0});
  setter.designedText = &MakeText(engine, "Designed", &card, "", {0, -300, 0});
  setter.lengthText = &MakeText(engine, "Length", &card, "", {0, -400, 0});
  // Top left: the settings bar, drawn over the card, covers its top right corner on a tall screen.
  MakeButton(engine, layout::kGunsInfoCloseButton, &card,
             IconSprite("close", 80, "#424242", "#ffffff"), [&ui] { ui.SetActiveGunsInfo(false); },
             {-400, 560, 0});
  // Hidden only once complete. The manager keeps the card to show or hide it and the setter to
  // reach its contents.
  card.setActive(false);
  ui.gunsInfoCanvas = &card;
  ui.gunsInfoSetter = &setter;
}

void BuildScreenButtons(platform::Engine& engine, platform::GameObject& canvas, UIManager& ui) {
  // The name serves twice, as the object's name and as the sprite's. This helper captures locals
  // by reference and must not outlive the function; the click handlers passed to it capture only
  // the manager.
  auto button = [&](const char* name, const char* mark, platform::Vec3 at,
                    std::function<void()> onClick) -> platform::GameObject& {
    return MakeButton(engine, name, &canvas, IconSprite(name, 96, "#263238", mark),
                      std::move(onClick), at)
        .gameObject();
  };
  auto& back = button(layout::kBackButton, "#ffffff", {-420, 880, 0}, [&ui] { ui.BackToMenu(); });
  // The right-hand column steps down by 110 (300, 190, 80, -30), which leaves 14 between icons 96
  // high.
  auto& backgrounds = button(layout::kOpenBackgroundsButton, "#4db6ac", {420, 300, 0},
                             [&ui] { ui.OpenBackgrounds(); });
  auto& light = button(layout::kToggleAddonButton, "#fff59d", {420, 190, 0},
                       [&ui] { ui.ToggleAddonScreen(); });
  auto& info = button(layout::kGunsInfoButton, "#90caf9", {420, 80, 0},
                      [&ui] { ui.SetActiveGunsInfo(true); });
  // Stays out of the hidden set, so the buttons can be brought back.
  button(layout::kToggleButtonsButton, "#bdbdbd", {420, -30, 0},
         [&ui] { ui.ToggleSimulationButtons(); });
  // This assignment replaces the whole list, so it has to come before BuildGunCanvas appends the
  // other controls.
  ui.simulationButtons = {&back, &backgrounds, &light, &info};
}

}  // namespace

void BuildGunCanvas(platform::Engine& engine, UIManager& ui) {
  auto& canvas = MakePanel(engine, layout::kGunCanvas, nullptr);
  ui.gunCanvas = &canvas;
  ui.backgroundImage = &MakeImage(engine, "Background", &canvas,
                                  BackdropSprite("background_default", "#263238", "#101418"));

  BuildSimulator(engine, canvas, ui);
  BuildScreenButtons(engine, canvas, ui);
  // The next two lines take the options buttons and the shake toggle from the manager, and the
  // toggle is dereferenced at once, so both must be set by then.
  BuildFireControls(engine, canvas, ui);
  ui.simulationButtons.push_back(ui.optionsButtons);
  ui.simulationButtons.push_back(&ui.shakeToggle->gameObject());
  BuildSkinPanel(engine, canvas);
  // BuildSkinPanel returns nothing, so the panel is looked up by name; the string must match the
  // one used there. The list now has seven entries, four buttons and three added here.
  ui.simulationButtons.push_back(canvas.findChild("SkinPanel"));
  BuildBackgroundChooser(engine, canvas, ui);
  BuildLightScreen(engine, canvas, ui);
  BuildInfoCard(engine, canvas, ui);
  BuildCountDownAndAftermath(engine, canvas, ui);
}

}  // namespace screens
