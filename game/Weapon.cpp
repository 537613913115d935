#include "game/Weapon.h"

#include <fmt/format.h>

#include <limits>

#include "game/BulletSpawner.h"
#include "game/GunScreenState.h"
#include "game/MyAwesomeFlashlightAndroid.h"
#include "game/RecoilEffect.h"
#include "game/Vibrator.h"
#include "game/WeaponSimulator.h"
#include "platform/Android.h"
#include "platform/AudioSource.h"
#include "platform/Device.h"
#include "platform/Effects.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"

namespace {

bool EffectsOn() {
  const GunScreenState* screen = GunScreenState::Current();
  return screen == nullptr || screen->effects;
}

bool FlashLightOn() {
  const GunScreenState* screen = GunScreenState::Current();
  return screen == nullptr || screen->flashLight;
}

}  // namespace

void Weapon::start() {
  audioSource = gameObject().getComponent<platform::AudioSource>();
  recoilEffect = gameObject().getComponent<RecoilEffect>();
  remainingBullets =
      GunScreenState::infinityFire ? std::numeric_limits<std::int32_t>::max() : gunInfo.clipSize;
  delayCounter = fireDelay;
  if (weaponSimulator == nullptr) weaponSimulator = engine().findObjectOfType<WeaponSimulator>();
  if (magzine) {
    magzineOrignalPos = magzine->worldPosition();
    magzineHome_ = magzine->localPosition();
  }
  if (recoilEffect) recoilEffect->SetRecoilDuartion(flashDuration);
  fireSound = gunInfo.fireSound;
}

void Weapon::update() {
  if (delayCounter >= 0) delayCounter -= static_cast<float>(engine().clock().deltaTime());
  TorchStep();
}

void Weapon::onApplicationFocus(bool hasFocus) {
  // Game time stands still in the background, so the torch step would leave a flash on until
  // the player comes back.
  if (!hasFocus) EndFlash();
}

void Weapon::onDestroy() {
  // The torch step ends with the weapon; without this a running flash would stay on for good.
  EndFlash();
  // Likewise the broken screen: the reset that hides it is a delayed call that dies with us.
  if (aftermathShown_) ShowBrokenScreen(false);
  aftermathShown_ = false;
  if (weaponSimulator && weaponSimulator->currentWeapon == this)
    weaponSimulator->currentWeapon = nullptr;
}

void Weapon::Fire() {
  if (isReloading || delayCounter > 0 || remainingBullets <= 0) return;
  const bool grenade = gunType == DataManager::GunType::Grenade;
  // A grenade's countdown has set the delay already.
  if (!grenade) delayCounter = fireDelay;

  if (EffectsOn()) {
    for (platform::ParticleEffect* effect : muzzleFlash) {
      if (effect) effect->play();
    }
    if (shotEffect) shotEffect();
  }
  if (grenade) ShowGrenadeAftermath(true);
  if (audioSource && fireSound) audioSource->playOneShot(*fireSound);
  MoveChamber();

  --remainingBullets;
  if (weaponSimulator) weaponSimulator->UpdateBulletsSprite(remainingBullets);

  if (GunScreenState::doVibrate) {
    try {
      Vibrator::Vibrate(engine().android(), vibrationDuration);
    } catch (const platform::AndroidError& e) {
      engine().log().error(fmt::format("Weapon: vibration failed: {}", e.what()));
    }
  }
  engine().invoke(*this, fireDelay * 0.5, [this] { PlayShellAudio(); });
  if (FlashLightOn()) turnOnFlash = true;

  if (remainingBullets == 0 || grenade) {
    if (grenade)
      engine().invoke(*this, fireDelay, [this] { ReloadGernade(); });
    else
      engine().invoke(*this, fireDelay, [this] { Reload(); });
  }
  if (recoilEffect) recoilEffect->canRecoil = true;
  if (BulletSpawner* spawner = BulletSpawner::Instance()) spawner->SpawnBullet();
}

void Weapon::EndChamberStroke() {
  // A fast gun fires again in the frame its last stroke would have come home, before the
  // movement's step: the new stroke starts from home, or the shortfall would add up shot by shot.
  if (!chamberHome_) return;
  chamber->setLocalPosition(*chamberHome_);
  chamberHome_.reset();
}

void Weapon::MoveChamber() {
  if (!chamber) return;
  EndChamberStroke();
  chamberHome_ = chamber->localPosition();
  const platform::Vec3 p = chamber->worldPosition();
  MovePart(chamber, {p.x, p.y - chamberDistance, 0}, ChamberStroke(), platform::Ease::CubicOut,
           [this] {
             const platform::Vec3 q = chamber->worldPosition();
             MovePart(chamber, {q.x, q.y + chamberDistance, 0}, ChamberStroke(),
                      platform::Ease::CubicOut, [this] { chamberHome_.reset(); });
           });
}

void Weapon::Reload() {
  // Infinite fire switched on after the last bullet: the weapon is endless now and never reloads.
  if (GunScreenState::infinityFire) {
    remainingBullets = std::numeric_limits<std::int32_t>::max();
    return;
  }
  isReloading = true;
  if (audioSource && reloadSound) audioSource->playOneShot(*reloadSound);

  if (chamber) {
    EndChamberStroke();
    const platform::Vec3 p = chamber->worldPosition();
    MovePart(chamber, {p.x, p.y - chamberDistance, 0}, ChamberStroke(), platform::Ease::CubicOut,
             nullptr);
  }
  const platform::Vec3 out =
      magzineReference ? magzineReference->worldPosition() : magzineOrignalPos;
  MovePart(magzine, out, reloadTime * 0.5, platform::Ease::Linear, [this] {
    MovePart(magzine, MagazineHome(), reloadTime * 0.5, platform::Ease::Linear, [this] {
      platform::Vec3 q = chamber ? chamber->worldPosition() : platform::Vec3{};
      MovePart(chamber, {q.x, q.y + chamberDistance, 0}, ChamberStroke(), platform::Ease::CubicOut,
               [this] { FinishReload(); });
    });
  });
  if (gunType == DataManager::GunType::Grenade) ShowGrenadeAftermath(false);
}

platform::Vec3 Weapon::MagazineHome() const {
  // Where the magazine was at the start, moved with the gun since.
  const platform::GameObject* gun = magzine ? magzine->parent() : nullptr;
  return gun ? gun->worldPosition() + magzineHome_ : magzineOrignalPos;
}

void Weapon::FinishReload() {
  isReloading = false;
  // Infinite fire switched on during the reload: the refill is the endless one, so the weapon
  // never runs empty again.
  remainingBullets =
      GunScreenState::infinityFire ? std::numeric_limits<std::int32_t>::max() : gunInfo.clipSize;
  if (weaponSimulator) weaponSimulator->UpdateBulletsSprite(remainingBullets);
  delayCounter = -1;
}

void Weapon::ReloadGernade() {
  FinishReload();
  ShowGrenadeAftermath(false);
}

void Weapon::PlayShellAudio() {
  if (useShellSound && audioSource && shellAudio) audioSource->playOneShot(*shellAudio);
}

void Weapon::ShowGrenadeAftermath(bool shown) {
  aftermathShown_ = shown;
  ShowBrokenScreen(shown);
  if (gripSprite) gripSprite->setDrawn(!shown);
}

void Weapon::ShowBrokenScreen(bool shown) {
  GunScreenState* screen = GunScreenState::Current();
  // When the whole scene goes, the picture may have gone before us.
  if (screen && screen->brokenScreen && !screen->brokenScreen->destroyed())
    screen->brokenScreen->setActive(shown);
}

void Weapon::TorchStep() {
  if (!turnOnFlash) return;
  // The app lost the focus earlier in this frame (it left, or an ad came up): a flash started
  // now would stay on until the player comes back.
  if (!engine().device().hasFocus()) {
    EndFlash();
    return;
  }
  if (flashCounter == -1) {
    SetTorch(true);
    flashCounter = flashDuration;
    return;
  }
  flashCounter -= static_cast<float>(engine().clock().deltaTime());
  if (flashCounter < 0) {
    SetTorch(false);
    flashCounter = -1;
    turnOnFlash = false;
  }
}

void Weapon::EndFlash() {
  if (flashCounter != -1) SetTorch(false);
  flashCounter = -1;
  turnOnFlash = false;
}

void Weapon::SetTorch(bool on) {
  MyAwesomeFlashlightAndroid* torch = MyAwesomeFlashlightAndroid::Instance();
  if (!torch) return;
  try {
    if (on)
      torch->TurnOn();
    else
      torch->TurnOff();
  } catch (const platform::AndroidError& e) {
    engine().log().error(fmt::format("Weapon: torch failed: {}", e.what()));
  }
}

void Weapon::MovePart(platform::GameObject* part, platform::Vec3 target, double duration,
                      platform::Ease ease, std::function<void()> done) {
  if (part) {
    engine().moveTo(*part, target, duration, ease, std::move(done));
  } else if (done) {
    engine().invoke(*this, duration, std::move(done));
  }
}
