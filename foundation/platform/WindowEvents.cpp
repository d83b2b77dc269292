/*
 * Waits for SDL events, turns those that concern the program's windows into a CWindowMessage and
 * delivers it through SharedWndProc. The frame is found by SDL window id. Inside it, keys and text
 * go to the focused child, or to the frame if there is none, and mouse buttons go to the window
 * under the pointer or the one holding the capture. When translation returns false, DispatchEvent
 * delivers nothing.
 */
#include "foundation/platform/WindowEvents.h"

#include "foundation/platform/KeyCodes.h"
#include "foundation/platform/MainWindow.h"
#include "foundation/platform/QuitSignals.h"

namespace {

std::function<bool(SDL_Event*)> g_WaitHook;
// The longest wait, in milliseconds, before the quit request is looked at again when no event
// arrives.
constexpr int kQuitCheckMs = 100;

unsigned Modifiers(Uint16 mod) {
  unsigned mods = 0;
  if (mod & KMOD_SHIFT) mods |= kModShift;
  if (mod & KMOD_CTRL) mods |= kModCtrl;
  if (mod & KMOD_ALT) mods |= kModAlt;
  return mods;
}

// The window that keyboard input of a top-level window goes to.
CWindow* FocusOf(CWindow* frame) {
  CWindow* focus = frame->GetFocusedChild();
  return focus ? focus : frame;
}

bool TranslateWindowEvent(const SDL_WindowEvent& event, CWindow* frame, CWindowMessage* message) {
  message->window = frame;
  switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
      message->type = WindowMessage::Paint;
      return true;
    case SDL_WINDOWEVENT_CLOSE:
      message->type = WindowMessage::Close;
      return frame->IsEnabled();
  }
  return false;
}

bool TranslateKey(const SDL_KeyboardEvent& event, CWindow* frame, CWindowMessage* message) {
  if (!frame->IsEnabled()) return false;
  message->mods = Modifiers(event.keysym.mod);
  // Each event is judged by its own Alt state, so a key pressed with Alt but released after it
  // gives SysKeyDown and then KeyUp.
  bool alt = message->mods & kModAlt;
  if (event.type == SDL_KEYDOWN) {
    message->type = alt ? WindowMessage::SysKeyDown : WindowMessage::KeyDown;
  } else {
    message->type = alt ? WindowMessage::SysKeyUp : WindowMessage::KeyUp;
  }
  message->key = ScancodeToVk(event.keysym.scancode).code;
  message->window = FocusOf(frame);
  return true;
}

bool TranslateMouse(const SDL_MouseButtonEvent& event, CWindow* frame, CWindowMessage* message) {
  if (!frame->IsEnabled()) return false;
  CWindow* window = frame->GetCapture();
  // A press always goes to what lies under the pointer, while a release prefers the window that
  // captured the press. The capture is read before the next step clears it.
  if (event.type == SDL_MOUSEBUTTONDOWN || !window) window = frame->ChildAt(event.x, event.y);
  if (event.type == SDL_MOUSEBUTTONUP) frame->SetCapture(nullptr);
  int left, top;
  window->GetFramePos(&left, &top);
  message->type = event.type == SDL_MOUSEBUTTONDOWN ? WindowMessage::MouseDown : WindowMessage::MouseUp;
  message->key = MouseButtonToVk(event.button);
  // The result can be negative for a captured release: a button at x = 200 sees a release at 190
  // as -10, which it takes as outside.
  message->x = event.x - left;
  message->y = event.y - top;
  message->window = window;
  return true;
}

bool TranslateText(const char* text, CWindow* frame, WindowMessage type, CWindowMessage* message) {
  if (!frame->IsEnabled()) return false;
  message->type = type;
  message->text = text;
  message->window = FocusOf(frame);
  return true;
}

}  // namespace

bool TranslateEvent(const SDL_Event& event, CWindowMessage* message) {
  *message = CWindowMessage{};
  if (event.type == SDL_QUIT) {
    // The quit event names no window, so it is addressed to the main window, and it is dropped
    // while that is disabled.
    if (!g_MainWindow || !g_MainWindow->IsEnabled()) return false;
    message->type = WindowMessage::Close;
    message->window = g_MainWindow;
    return true;
  }
  switch (event.type) {
    case SDL_WINDOWEVENT:
      if (CWindow* frame = FindFrame(event.window.windowID)) return TranslateWindowEvent(event.window, frame, message);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (CWindow* frame = FindFrame(event.key.windowID)) return TranslateKey(event.key, frame, message);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (CWindow* frame = FindFrame(event.button.windowID)) return TranslateMouse(event.button, frame, message);
      break;
    case SDL_TEXTINPUT:
      if (CWindow* frame = FindFrame(event.text.windowID)) {
        return TranslateText(event.text.text, frame, WindowMessage::TextInput, message);
      }
      break;
    case SDL_TEXTEDITING:
      if (CWindow* frame = FindFrame(event.edit.windowID)) {
        // Set before the call, because TranslateText fills in only type, text and window.
        message->key = event.edit.start;
        return TranslateText(event.edit.text, frame, WindowMessage::TextEditing, message);
      }
      break;
    case SDL_TEXTEDITING_EXT: {
      // A composition too long for the event's own buffer comes as a copy
      // that the receiver frees, whatever becomes of the event.
      bool translated = false;
      if (CWindow* frame = FindFrame(event.editExt.windowID)) {
        message->key = event.editExt.start;
        translated = TranslateText(event.editExt.text ? event.editExt.text : "", frame, WindowMessage::TextEditing,
                                   message);
      }
      // Freeing is possible here because message->text is a std::string and already holds its own
      // copy.
      SDL_free(event.editExt.text);
      return translated;
    }
  }
  return false;
}

void DispatchEvent(const SDL_Event& event) {
  CWindowMessage message;
  if (TranslateEvent(event, &message)) SharedWndProc(message.window, message);
}

bool WaitNextEvent(SDL_Event* event) {
  for (;;) {
    // A quit signal reaches a modal loop as the quit event, which leaves it.
    if (IsQuitRequested()) {
      *event = SDL_Event{};
      event->type = SDL_QUIT;
      return true;
    }
    // The hook replaces only the waiting: a quit request is answered before it, and its result
    // goes straight to the caller. Without a hook, false is never returned, since a timeout just
    // starts another round.
    if (g_WaitHook) return g_WaitHook(event);
    // In slices, so that a signal that arrives while nothing happens is seen.
    if (SDL_WaitEventTimeout(event, kQuitCheckMs) != 0) return true;
  }
}

void SetWaitEventHook(std::function<bool(SDL_Event*)> hook) { g_WaitHook = std::move(hook); }
