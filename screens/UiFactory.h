/*
 * Declares the builders that scene layouts use to create panels, pictures, labels, buttons and
 * toggles in one call. Each takes the engine that creates the object, a name, a parent and a
 * position that defaults to zero.
 */
#pragma once

#include <functional>
#include <string>

#include "platform/Media.h"
#include "platform/Vec.h"

namespace platform {
// Forward declarations are enough for references and pointers. A caller that uses a returned
// component's members includes platform/Ui.h itself.
class Button;
class Engine;
class GameObject;
class Image;
class Text;
class Toggle;
}  // namespace platform

// Small builders of screen objects, shared by the scene layouts.
namespace screens {

// The parent may be null, as for the settings bar, which has none.
platform::GameObject& MakePanel(platform::Engine& engine, const std::string& name,
                                platform::GameObject* parent, platform::Vec3 anchored = {});
// Takes the sprite by value, so a caller can move one in or pass a copy and keep its own.
platform::Image& MakeImage(platform::Engine& engine, const std::string& name,
                           platform::GameObject* parent, platform::Sprite sprite,
                           platform::Vec3 anchored = {});
platform::Text& MakeText(platform::Engine& engine, const std::string& name,
                         platform::GameObject* parent, const std::string& text,
                         platform::Vec3 anchored = {});
// An image with a button on it; `onClick` may be empty.
platform::Button& MakeButton(platform::Engine& engine, const std::string& name,
                             platform::GameObject* parent, platform::Sprite sprite,
                             std::function<void()> onClick, platform::Vec3 anchored = {});
platform::Toggle& MakeToggle(platform::Engine& engine, const std::string& name,
                             platform::GameObject* parent, platform::Sprite sprite,
                             platform::Vec3 anchored = {});

}  // namespace screens
