#pragma once

#include <string>

#include "platform/Media.h"

// Pictures of the screens, drawn from a short description (no binary art).
namespace screens {

// A filled rectangle.
platform::Sprite PlainSprite(const std::string& name, int width, int height,
                             const std::string& color);
// A rounded icon: a background with a centred mark.
platform::Sprite IconSprite(const std::string& name, int size, const std::string& background,
                            const std::string& mark);
// A five-pointed star filling a square.
platform::Sprite StarSprite(const std::string& name, int size, const std::string& color);
// A top-to-bottom two-colour background picture.
platform::Sprite BackdropSprite(const std::string& name, const std::string& top,
                                const std::string& bottom);

}  // namespace screens
