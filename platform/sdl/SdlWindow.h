#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/InputEvent.h"

namespace sdl {

// The desktop window: the game is drawn onto a canvas of fixed logical size (a phone's screen),
// which is scaled to fit the resizable window, letterboxed, high-DPI aware.
class SdlWindow {
 public:
  // Null (with the reason) when there is no display or no renderer.
  static std::unique_ptr<SdlWindow> Open(const std::string& title, int canvasWidth,
                                         int canvasHeight, std::string& problem);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  int canvasWidth() const { return canvasWidth_; }
  int canvasHeight() const { return canvasHeight_; }
  // A new canvas size (portrait or landscape); the window takes its shape.
  bool setCanvasSize(int width, int height, std::string& problem);

  // Starts drawing on the canvas.
  void beginCanvas();
  // Pixels of the canvas drawn since beginCanvas (RGBA, rows top down).
  bool readCanvas(std::vector<std::uint8_t>& rgba, std::string& problem);
  // Shows the canvas in the window, moved by (dx, dy) canvas pixels (a shake).
  void present(float dx, float dy);

  // The inputs since the last call, in canvas pixels.
  std::vector<InputEvent> poll();

 private:
  SdlWindow() = default;
  bool makeCanvas(std::string& problem);
  SDL_FRect fitRect() const;  // where the canvas goes, in renderer output pixels
  void toCanvas(int windowX, int windowY, float& x, float& y) const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* canvas_ = nullptr;
  int canvasWidth_ = 0;
  int canvasHeight_ = 0;
  bool videoInitialised_ = false;
};

}  // namespace sdl
