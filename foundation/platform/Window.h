#pragma once
// A small object layer over the program's windows. Every window (the main
// window, the text-input dialog and the dialog's controls) is a CWindow or a
// class derived from it. Each message reaches the virtual WndProc of the
// window's wrapper, or of the wrapper it names as its target, through
// SharedWndProc. Controls (static text, push buttons, edit boxes) are drawn
// by the program itself inside their top-level window.
//
// Windows keep parent / child / sibling links and a keyboard focus ring,
// which decides the Tab order.

#include <cstdint>
#include <string>

struct SDL_Window;
class CDib;
class CWindow;

enum class WindowMessage {
  Create,
  Destroy,
  Paint,
  KeyDown,      // key is a virtual-key code
  KeyUp,
  SysKeyDown,   // a key with Alt held
  SysKeyUp,
  Command,      // id: the control that sent it
  Close,        // the close button, or a request to close
  TextInput,    // text: committed text, UTF-8
  TextEditing,  // text: the input method's composition, UTF-8; key: its cursor
  MouseDown,    // key: mouse button code; x, y in the window
  MouseUp,
  SetFocus,
  KillFocus,
};

// Modifier bits of key messages.
inline constexpr unsigned kModShift = 1;
inline constexpr unsigned kModCtrl = 2;
inline constexpr unsigned kModAlt = 4;

struct CWindowMessage {
  CWindowMessage() = default;
  CWindowMessage(WindowMessage messageType, CWindow* to) : type(messageType), window(to) {}

  WindowMessage type = WindowMessage::Paint;
  CWindow* window = nullptr;  // the window the message is for
  int key = 0;
  unsigned mods = 0;
  int id = 0;
  int x = 0;
  int y = 0;
  std::string text;
};

// The kinds of window, as the system's window classes were.
enum class WindowClass { Frame, Static, Button, Edit };

// Style bits.
inline constexpr unsigned kStyleVisible = 1;
inline constexpr unsigned kStyleTabStop = 2;

class CWindow {
 public:
  CWindow();
  // Detaches; the window's children are detached by their own wrappers.
  virtual ~CWindow();
  CWindow(const CWindow&) = delete;
  CWindow& operator=(const CWindow&) = delete;

  // Creates a control inside parent at (x, y) of the parent's client area.
  bool CreateChild(WindowClass windowClass, const char* text, unsigned style, int x, int y, int width, int height,
                   CWindow* parent, int id);
  void Detach();
  bool IsAttached() const { return attached_; }

  // The wrapper whose WndProc receives this window's messages.
  void SetTarget(CWindow* target) { target_ = target; }
  CWindow* GetTargetForDispatch() const { return target_; }

  // Delivers the message to this window at once (through SharedWndProc).
  std::intptr_t SendMessage(const CWindowMessage& message);
  std::intptr_t SendMessage(WindowMessage type);
  // The built-in behaviour of the window's class.
  std::intptr_t CallPreviousProc(const CWindowMessage& message) { return ClassProc(message); }

  bool IsEnabled() const { return enabled_; }
  bool IsEnabledChain() const;
  void Enable(bool enable) { enabled_ = enable; }
  bool IsVisible() const { return visible_; }
  void Show(bool show);
  // Gives this window the keyboard focus of its top-level window.
  void SetFocus();
  bool HasFocus() const;
  void SetText(const char* text);
  const std::string& GetWindowText() const { return text_; }

  void JoinTabRing();
  void LeaveTabRing();
  void FocusRingNext();
  void FocusRingPrevious();

  virtual std::intptr_t WndProc(CWindow* window, const CWindowMessage& message);

  // Draws this control and its visible children with their top-left at
  // (x, y) of the surface (the look of a plain system dialog).
  void DrawTree(CDib& surface, int x, int y);

  // Links and geometry, for the event dispatch and drawing.
  WindowClass GetClass() const { return class_; }
  int GetId() const { return id_; }
  CWindow* GetParent() const { return parent_; }
  CWindow* GetFirstChild() const { return firstChild_; }
  CWindow* GetNextSibling() const { return nextSibling_; }
  CWindow* GetRingNext() const { return ringNext_; }
  CWindow* GetRingPrevious() const { return ringPrevious_; }
  int GetX() const { return x_; }
  int GetY() const { return y_; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  bool IsPushed() const { return pushed_; }
  // The top-level window that holds this one (itself for a top-level).
  CWindow* GetFrame();
  // This window's position inside its top-level window.
  void GetFramePos(int* x, int* y) const;
  // The control with the focus inside this top-level window, or none.
  CWindow* GetFocusedChild() const { return focus_; }
  SDL_Window* GetSdlWindow() const { return sdlWindow_; }
  std::uint32_t GetSdlWindowId() const;
  // The deepest visible window under (x, y) of this window's client area.
  CWindow* ChildAt(int x, int y);
  // Sends the message to the window that the mouse button went down in, so
  // that a button sees the release even outside itself.
  CWindow* GetCapture() const { return capture_; }
  void SetCapture(CWindow* window) { capture_ = window; }

 protected:
  // Creates a top-level window with a client area of width x height,
  // centred on the desktop and hidden. An owned window (the dialog) joins
  // its owner's focus ring with its controls.
  bool CreateFrame(const char* caption, int width, int height, CWindow* owner);
  // Sends the destroy message, then closes the window.
  void DestroyWindow();
  // The window class's own handling of a message.
  virtual std::intptr_t ClassProc(const CWindowMessage& message);
  // Draws this control alone.
  virtual void Draw(CDib& surface, int x, int y);

 private:
  void Attach();
  void UnlinkFromParent();
  // The window that the system would call this window's parent: the parent,
  // or the owner of a top-level window.
  CWindow* SystemParent() const { return parent_ ? parent_ : frameOwner_; }
  bool CanTakeFocus() const;
  template <CWindow* CWindow::*Link>
  void FocusRingWalk();
  std::intptr_t ButtonProc(const CWindowMessage& message);

  bool attached_ = false;
  WindowClass class_ = WindowClass::Frame;
  std::string text_;
  unsigned style_ = 0;
  int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
  int id_ = 0;
  bool enabled_ = true;
  bool visible_ = false;
  bool pushed_ = false;  // a push button held down

  CWindow* target_ = nullptr;
  CWindow* parent_ = nullptr;
  CWindow* frameOwner_ = nullptr;  // a top-level window's owner
  CWindow* nextSibling_ = nullptr;
  CWindow* firstChild_ = nullptr;
  CWindow* ringNext_ = nullptr;
  CWindow* ringPrevious_ = nullptr;

  // Top-level windows only.
  SDL_Window* sdlWindow_ = nullptr;
  CWindow* focus_ = nullptr;
  CWindow* capture_ = nullptr;
};

// The one procedure through which every message reaches a wrapper: the
// target's WndProc (or the window's own), and after a destroy message the
// wrapper is detached.
std::intptr_t SharedWndProc(CWindow* window, const CWindowMessage& message);

// The Tab key filter of the dialog's loop: a key-down of Tab moves the focus
// around the ring (Tab to the previous wrapper, Shift+Tab to the next) and is
// consumed. False for every other message.
bool HandleTabKey(const CWindowMessage& message);

// The top-level window with that platform window id, or none.
CWindow* FindFrame(std::uint32_t windowId);
