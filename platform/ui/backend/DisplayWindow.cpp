#include "platform/ui/backend/DisplayWindow.h"

#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Finger.h"
#include "platform/ui/testing/Input.h"
#include "platform/ui/testing/ScreenInput.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace platform::ui {

namespace {

constexpr double kMinFrameSeconds = 1.0 / 60;
constexpr double kWheelNotchPoints = 40;

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

struct DisplayWindow::Backend {
    SDL_Window* window = nullptr;
    std::unique_ptr<drive::Finger> finger;
    Point pointer;
    ~Backend() {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

DisplayWindow::DisplayWindow() : backend_(std::make_unique<Backend>()) {}

std::unique_ptr<DisplayWindow> DisplayWindow::open(std::string& error) {
    // The snapshot arrives as pixels: a plain framebuffer takes them, with no graphics driver loaded for it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display for the window: ") + SDL_GetError() +
                " (a desktop session, or SDL_VIDEODRIVER naming an available video driver)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Without a desktop SDL falls back to drivers that show nothing; a window nobody sees would wait for ever. They
    // serve only when SDL_VIDEODRIVER asks for them by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && (!asked || driver != asked)) {
        error = "no display for the window: only SDL's " + driver +
                " driver is there (a desktop session, or SDL_VIDEODRIVER naming an available video driver)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<DisplayWindow> shown(new DisplayWindow());
    const Rect bounds = Screen::main().bounds();
    const double scale = Screen::main().scale();
    double shrink = 1;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        shrink = std::min({1.0, usable.w / (bounds.width() * scale), usable.h / (bounds.height() * scale)});
    }
    shown->drawScale_ = scale * shrink;
    const int width = int(std::lround(bounds.width() * shown->drawScale_));
    const int height = int(std::lround(bounds.height() * shown->drawScale_));
    shown->backend_->window =
        SDL_CreateWindow("broker-app", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
    if (!shown->backend_->window) {
        error = std::string("the window could not be opened: ") + SDL_GetError();
        return nullptr;
    }
    SDL_StartTextInput();
    DisplayWindow* self = shown.get();
    shown->source_ = RunLoop::main().addEventSource([self] { return self->pump(); });
    shown->draw();
    return shown;
}

DisplayWindow::~DisplayWindow() {
    if (source_) RunLoop::main().removeEventSource(source_);
    if (backend_->finger && backend_->finger->down()) backend_->finger->cancel(drive::Finger::now());
}

int DisplayWindow::runUntilClosed() {
    RunLoop::main().runUntil([this] { return closed_; }, 1e9);
    return 0;
}

bool DisplayWindow::pump() {
    bool worked = false;
    SDL_Event event;
    while (!closed_ && SDL_PollEvent(&event)) {
        handle(&event);
        worked = true;
    }
    if (closed_) return worked;
    const double now = steadySeconds();
    if ((!drawnOnce_ || Layer::renderGeneration() != drawnGeneration_) && now - lastDraw_ >= kMinFrameSeconds) {
        draw();
        worked = true;
    }
    return worked;
}

void DisplayWindow::draw() {
    drawnGeneration_ = Layer::renderGeneration();
    lastDraw_ = steadySeconds();
    drawnOnce_ = true;
    auto image = snapshotScreen(drawScale_);
    SDL_Surface* target = SDL_GetWindowSurface(backend_->window);
    if (!image || !target) return;
    auto pixels = image->argb32();
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), image->pixelWidth(), image->pixelHeight(),
                                                             32, image->pixelWidth() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!source) return;
    SDL_Rect whole{0, 0, target->w, target->h};
    SDL_BlitScaled(source, nullptr, target, &whole);
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurface(backend_->window);
}

std::shared_ptr<Image> DisplayWindow::shownPixels() const {
    SDL_Surface* target = SDL_GetWindowSurface(backend_->window);
    if (!target) return nullptr;
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(target, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!copy) return nullptr;
    std::vector<uint32_t> argb(size_t(copy->w) * size_t(copy->h));
    SDL_LockSurface(copy);
    for (int y = 0; y < copy->h; ++y)
        std::memcpy(&argb[size_t(y) * size_t(copy->w)], static_cast<const uint8_t*>(copy->pixels) + y * copy->pitch,
                    size_t(copy->w) * 4);
    SDL_UnlockSurface(copy);
    auto image = Image::fromPixels(copy->w, copy->h, std::move(argb), drawScale_);
    SDL_FreeSurface(copy);
    return image;
}

Point DisplayWindow::toPoints(double x, double y) const { return {x / drawScale_, y / drawScale_}; }

void DisplayWindow::handle(const void* raw) {
    const SDL_Event& event = *static_cast<const SDL_Event*>(raw);
    auto window = Application::shared()->appWindow();
    switch (event.type) {
    case SDL_QUIT:
        closed_ = true;
        Application::shared()->terminate();
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            closed_ = true;
            Application::shared()->terminate();
        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            drawnOnce_ = false;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && window && !backend_->finger)
            backend_->finger =
                std::make_unique<drive::Finger>(window, toPoints(event.button.x, event.button.y), drive::Finger::now());
        break;
    case SDL_MOUSEMOTION:
        backend_->pointer = toPoints(event.motion.x, event.motion.y);
        if (backend_->finger) backend_->finger->moveTo(backend_->pointer, drive::Finger::now());
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && backend_->finger) {
            backend_->finger->moveTo(toPoints(event.button.x, event.button.y), drive::Finger::now());
            backend_->finger->lift(drive::Finger::now());
            backend_->finger.reset();
        }
        break;
    case SDL_MOUSEWHEEL:
        // A notch up shows earlier content, as a finger drawn down would.
        if (window && event.wheel.y != 0)
            drive::dragContentAt(window, backend_->pointer, {0, -event.wheel.y * kWheelNotchPoints}, false);
        break;
    case SDL_TEXTINPUT: drive::typeText(event.text.text); break;
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_BACKSPACE) drive::deleteBackward();
        if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) drive::typeText("\n");
        if (event.key.keysym.sym == SDLK_ESCAPE && window) drive::goBack(window);
        break;
    default: break;
    }
}

void DisplayWindow::postMouseButton(double x, double y, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = int(x);
    event.button.y = int(y);
    SDL_PushEvent(&event);
}

void DisplayWindow::postMouseMotion(double x, double y, bool buttonDown) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = int(x);
    event.motion.y = int(y);
    event.motion.state = buttonDown ? SDL_BUTTON_LMASK : 0;
    SDL_PushEvent(&event);
}

void DisplayWindow::postWheel(double x, double y, int notches) {
    postMouseMotion(x, y, false);
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = notches;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&event);
}

void DisplayWindow::postText(const std::string& text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, text.c_str(), sizeof event.text.text - 1);
    SDL_PushEvent(&event);
}

void DisplayWindow::postKey(const std::string& key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key == "Backspace" ? SDLK_BACKSPACE : key == "Return" ? SDLK_RETURN : SDLK_ESCAPE;
    SDL_PushEvent(&event);
}

void DisplayWindow::postClose() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

} // namespace platform::ui
