/*
 * Opens a desktop window, keeps a canvas texture of a set size that frames are drawn on, and turns
 * SDL events into inputs in canvas pixels. A frame runs beginCanvas, then drawing through the
 * shared renderer, then present. readCanvas belongs between the drawing and present, because it
 * reads the current render target and present switches that to the window. present and toCanvas
 * both take their geometry from fitRect, so a click lands on the canvas pixel shown under the
 * pointer when no shake is applied.
 */
#include "platform/sdl/SdlWindow.h"

#include <algorithm>
#include <cstdlib>

namespace sdl {

namespace {

// Keycodes follow the keyboard layout rather than the key's position. Keypad digits count as the
// digits of the top row, and the Android back button counts as Escape.
Key KeyFor(SDL_Keycode code) {
  switch (code) {
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_1:
    case SDLK_KP_1:
      return Key::One;
    case SDLK_2:
    case SDLK_KP_2:
      return Key::Two;
    case SDLK_3:
    case SDLK_KP_3:
      return Key::Three;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_s:
      return Key::S;
    case SDLK_f:
      return Key::F;
    case SDLK_h:
    case SDLK_F1:
      return Key::H;
    case SDLK_l:
      return Key::L;
    default:
      return Key::Other;
  }
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, int canvasWidth,
                                           int canvasHeight, std::string& problem) {
  // Without a desktop SDL would fall back to a window nobody can see (and that never closes);
  // a chosen driver (SDL_VIDEODRIVER) is taken as it is.
  if (std::getenv("SDL_VIDEODRIVER") == nullptr && std::getenv("DISPLAY") == nullptr &&
      std::getenv("WAYLAND_DISPLAY") == nullptr) {
    problem = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set); try `gunsim run`";
    return nullptr;
  }
  // The constructor is private, so std::make_unique could not call it. From here on an early
  // return destroys the half-built object, and the destructor releases whatever had been made by
  // then.
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    problem = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  // Set only after SDL_InitSubSystem succeeded, so the destructor balances exactly that one call.
  w->videoInitialised_ = true;
  // A display that is named but cannot be reached makes SDL fall back to the same kind of
  // invisible window.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (std::getenv("SDL_VIDEODRIVER") == nullptr && (driver == "offscreen" || driver == "dummy")) {
    const char* named =
        std::getenv("DISPLAY") ? std::getenv("DISPLAY") : std::getenv("WAYLAND_DISPLAY");
    problem = std::string("no display: cannot reach ") + (named ? named : "the display") +
              "; try `gunsim run`";
    return nullptr;
  }
  w->canvasWidth_ = canvasWidth;
  w->canvasHeight_ = canvasHeight;

  // Start at a size that fits the screen, keeping the phone's shape.
  int width = canvasWidth, height = canvasHeight;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
    // The 1.0 keeps the window from being larger than the canvas, and 0.9 leaves room around it. A
    // 1000x2000 canvas on a usable area of 1920x1000 gives min(1, 1.73, 0.45) = 0.45, so the
    // window starts at 450x900.
    const float fit =
        std::min({1.0f, usable.w * 0.9f / canvasWidth, usable.h * 0.9f / canvasHeight});
    width = static_cast<int>(canvasWidth * fit);
    height = static_cast<int>(canvasHeight * fit);
  }
  w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (w->window_ == nullptr) {
    problem = std::string("cannot open the window: ") + SDL_GetError();
    return nullptr;
  }
  w->renderer_ = SDL_CreateRenderer(
      w->window_, -1,
      SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
  // Without a suitable accelerated renderer the software one is tried. It is not asked for vsync,
  // so present may then return without waiting for the display.
  if (w->renderer_ == nullptr) {
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (w->renderer_ == nullptr) {
    problem = std::string("cannot draw in the window: ") + SDL_GetError();
    return nullptr;
  }
  // SDL's default draw mode overwrites the target. Blending is needed for translucent colours to
  // mix with what is already drawn.
  SDL_SetRenderDrawBlendMode(w->renderer_, SDL_BLENDMODE_BLEND);
  // Comes last because the canvas needs the renderer and both canvas sizes.
  if (!w->makeCanvas(problem)) return nullptr;
  return w;
}

// Releases in reverse order of creation: the texture belongs to the renderer, and the renderer to
// the window. The checks let this run on a window whose Open stopped half-way.
SdlWindow::~SdlWindow() {
  if (canvas_ != nullptr) SDL_DestroyTexture(canvas_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Replaces the canvas, so anything drawn on the old one is lost. On failure canvas_ stays null.
bool SdlWindow::makeCanvas(std::string& problem) {
  if (canvas_ != nullptr) SDL_DestroyTexture(canvas_);
  // SDL applies this hint when a texture is created, so it has to be set before the next call.
  // Linear filtering smooths the canvas when it is scaled to the window.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET,
                              canvasWidth_, canvasHeight_);
  if (canvas_ == nullptr) {
    problem = std::string("cannot make the canvas: ") + SDL_GetError();
    return false;
  }
  return true;
}

// An unchanged size returns early and keeps the canvas and its contents. Both sizes must be
// positive, since the ratio below divides by the longer one.
bool SdlWindow::setCanvasSize(int width, int height, std::string& problem) {
  if (width == canvasWidth_ && height == canvasHeight_) return true;
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  canvasWidth_ = width;
  canvasHeight_ = height;
  // Keep the window's longer side and turn its shape with the canvas.
  const int longer = std::max(ww, wh);
  // For a 450x900 window and a new 2000x1000 canvas, the longer side is 900 and the ratio 0.5, so
  // the window becomes 900x450.
  const float ratio = static_cast<float>(std::min(width, height)) / std::max(width, height);
  const int shorter = static_cast<int>(longer * ratio);
  if (width > height) {
    SDL_SetWindowSize(window_, longer, shorter);
  } else {
    SDL_SetWindowSize(window_, shorter, longer);
  }
  return makeCanvas(problem);
}

// The canvas stays the render target until present, so all drawing in between lands on it.
void SdlWindow::beginCanvas() {
  SDL_SetRenderTarget(renderer_, canvas_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

bool SdlWindow::readCanvas(std::vector<std::uint8_t>& rgba, std::string& problem) {
  // The cast comes first so that the product is computed in std::size_t rather than int. Rows are
  // packed without padding, which matches the pitch of canvasWidth_ * 4 below.
  rgba.assign(static_cast<std::size_t>(canvasWidth_) * canvasHeight_ * 4, 0);
  // The null rectangle means the whole current target. ABGR8888 names a packed 32-bit value, whose
  // bytes lie in memory as R, G, B, A on a little-endian machine.
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, rgba.data(),
                           canvasWidth_ * 4) != 0) {
    problem = std::string("cannot read the canvas: ") + SDL_GetError();
    return false;
  }
  return true;
}

SDL_FRect SdlWindow::fitRect() const {
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  // The smaller ratio makes the whole canvas fit, and the rest becomes equal bars on both sides. A
  // 500x1000 canvas in a 1000x1000 output gets scale min(2, 1) = 1 and the rectangle (250, 0, 500,
  // 1000).
  const float scale =
      std::min(static_cast<float>(ow) / canvasWidth_, static_cast<float>(oh) / canvasHeight_);
  const float w = canvasWidth_ * scale, h = canvasHeight_ * scale;
  return {(ow - w) / 2, (oh - h) / 2, w, h};
}

void SdlWindow::present(float dx, float dy) {
  // A null target means the window itself. The clear colour is what shows in the bars and along an
  // edge uncovered by a shake.
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 8, 8, 10, 255);
  SDL_RenderClear(renderer_);
  SDL_FRect to = fitRect();
  // The shake is given in canvas pixels but the rectangle is in output pixels, hence the factor.
  const float scale = to.w / canvasWidth_;
  to.x += dx * scale;
  to.y += dy * scale;
  SDL_RenderCopyF(renderer_, canvas_, nullptr, &to);
  SDL_RenderPresent(renderer_);
}

// Undoes fitRect. With a 500x500 point window, a 1000x1000 output and a 500x1000 canvas, the point
// (250, 250) becomes output pixel (500, 500) and then canvas pixel (250, 500). Points over the
// bars give coordinates outside the canvas, which are not clamped.
void SdlWindow::toCanvas(int windowX, int windowY, float& x, float& y) const {
  // Mouse positions are in window points; the output may have more pixels (high DPI).
  int ww = 1, wh = 1, ow = 1, oh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  const float px = windowX * static_cast<float>(ow) / std::max(ww, 1);
  const float py = windowY * static_cast<float>(oh) / std::max(wh, 1);
  const SDL_FRect to = fitRect();
  x = (px - to.x) * canvasWidth_ / to.w;
  y = (py - to.y) * canvasHeight_ / to.h;
}

// Empties SDL's queue and keeps the order of events. Inside the switch, `continue` goes on with
// the while loop, so events of no interest are dropped before push_back.
std::vector<InputEvent> SdlWindow::poll() {
  std::vector<InputEvent> events;
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    InputEvent out;
    switch (e.type) {
      case SDL_QUIT:
        out.kind = InputEvent::Kind::Quit;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) continue;
        out.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown
                                                 : InputEvent::Kind::PointerUp;
        toCanvas(e.button.x, e.button.y, out.x, out.y);
        break;
      case SDL_MOUSEMOTION:
        out.kind = InputEvent::Kind::PointerMove;
        toCanvas(e.motion.x, e.motion.y, out.x, out.y);
        break;
      case SDL_MOUSEWHEEL: {
        out.kind = InputEvent::Kind::Wheel;
        // preciseY keeps the fractions of a step that touchpads and smooth wheels report.
        out.wheel = e.wheel.preciseY;
        int mx = 0, my = 0;
        // The position is where the pointer is now, at the time of polling, not where it was when
        // the wheel turned.
        SDL_GetMouseState(&mx, &my);
        toCanvas(mx, my, out.x, out.y);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        out.kind = e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        out.key = KeyFor(e.key.keysym.sym);
        // A held key sends further KeyDown events marked as repeats, so a caller can tell them
        // from a fresh press.
        out.repeat = e.key.repeat != 0;
        break;
      default:
        continue;
    }
    events.push_back(out);
  }
  return events;
}

}  // namespace sdl
