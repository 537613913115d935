/*
 * Creates screen objects in layers: MakePanel makes a placed object, MakeImage and MakeText add
 * their component to one, and the button and toggle builders add theirs to an image's object. Each
 * returns a reference to the outermost piece, from which gameObject() leads to the rest.
 */
#include "screens/UiFactory.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"

namespace screens {

platform::GameObject& MakePanel(platform::Engine& engine, const std::string& name,
                                platform::GameObject* parent, platform::Vec3 anchored) {
  auto& object = engine.createObject(name, parent);
  object.setAnchoredPosition(anchored);
  return object;
}

platform::Image& MakeImage(platform::Engine& engine, const std::string& name,
                           platform::GameObject* parent, platform::Sprite sprite,
                           platform::Vec3 anchored) {
  auto& image = MakePanel(engine, name, parent, anchored).addComponent<platform::Image>();
  // The sprite is set before the sizing, which takes its size from it.
  image.setSprite(std::move(sprite));
  image.setNativeSize();
  return image;
}

platform::Text& MakeText(platform::Engine& engine, const std::string& name,
                         platform::GameObject* parent, const std::string& text,
                         platform::Vec3 anchored) {
  auto& label = MakePanel(engine, name, parent, anchored).addComponent<platform::Text>();
  label.setText(text);
  return label;
}

platform::Button& MakeButton(platform::Engine& engine, const std::string& name,
                             platform::GameObject* parent, platform::Sprite sprite,
                             std::function<void()> onClick, platform::Vec3 anchored) {
  auto& image = MakeImage(engine, name, parent, std::move(sprite), anchored);
  // Button and picture share one object. UIManager::ShowSettingsPicture relies on this when it
  // looks for the Image on a button's object.
  auto& button = image.gameObject().addComponent<platform::Button>();
  // Calling an empty std::function throws, so an empty handler is not registered.
  if (onClick) button.addListener(std::move(onClick));
  return button;
}

platform::Toggle& MakeToggle(platform::Engine& engine, const std::string& name,
                             platform::GameObject* parent, platform::Sprite sprite,
                             platform::Vec3 anchored) {
  // No listener is attached here; the caller adds one to the returned toggle if it needs to react.
  auto& image = MakeImage(engine, name, parent, std::move(sprite), anchored);
  return image.gameObject().addComponent<platform::Toggle>();
}

}  // namespace screens
