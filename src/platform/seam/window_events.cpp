/*
 * Turns SDL events into Windows-style messages that go straight to the WndProc of the cWindow
 * registered for the event's SDL window id. RegisterSdlWindow and FindSdlWindow keep the
 * id-to-window map. DispatchSdlEvent first updates the held-key snapshot through TrackHeldKeys,
 * then routes the event by type. Because of that order, MouseKeyFlags already includes the button
 * of the event being handled. Events whose window id has no registered window still update the key
 * snapshot and the cursor position, but they send no message.
 */
#include "platform/seam/window_events.h"

#include <SDL.h>

#include <map>

#include "platform/input/input_keys.h"
#include "platform/input/input_mouse.h"
#include "platform/window/main_thread_messages.h"
#include "platform/input/vkey.h"
#include "platform/seam/joystick_devices.h"
#include "platform/seam/native_window.h"
#include "platform/system/clock.h"
#include "platform/window/window.h"

namespace {

// Maps SDL window ids to raw window pointers. This file never deletes a window; it only adds and
// erases entries.
std::map<unsigned, cWindow*> g_Windows;

// Calls the window procedure directly and at once, and hands back its result.
LRESULT Send(cWindow* w, uint32_t msg, WPARAM wParam, LPARAM lParam) {
    return w->WndProc(w->GetNativeWindow(), msg, wParam, lParam);
}

// Reads the held-key snapshot, so a left-button-down event already yields MK_LBUTTON here. The
// middle button is never reported.
WPARAM MouseKeyFlags() {
    WPARAM flags = 0;
    if (IsKeyHeld(VK_LBUTTON)) flags |= MK_LBUTTON;
    if (IsKeyHeld(VK_RBUTTON)) flags |= MK_RBUTTON;
    if (IsKeyHeld(VK_SHIFT)) flags |= MK_SHIFT;
    if (IsKeyHeld(VK_CONTROL)) flags |= MK_CONTROL;
    return flags;
}

void WindowEvent(cWindow* w, const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_CLOSE: Send(w, WM_CLOSE, 0, 0); break;
        case SDL_WINDOWEVENT_MOVED: Send(w, WM_MOVE, 0, MAKELPARAM(e.data1, e.data2)); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // SDL gives the new client size in data1 and data2. The maximized state comes from the
            // window itself.
            Send(w, WM_SIZE, w->IsMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED, MAKELPARAM(e.data1, e.data2));
            break;
        case SDL_WINDOWEVENT_MINIMIZED: Send(w, WM_SIZE, SIZE_MINIMIZED, 0); break;
        case SDL_WINDOWEVENT_MAXIMIZED:
        // These events carry no size in data1 and data2, so the current size is read back from
        // SDL.
        case SDL_WINDOWEVENT_RESTORED: {
            int cw = 0, ch = 0;
            SDL_GetWindowSize(SdlWindowOf(w->GetNativeWindow()), &cw, &ch);
            Send(w, WM_SIZE, e.event == SDL_WINDOWEVENT_MAXIMIZED ? SIZE_MAXIMIZED : SIZE_RESTORED,
                 MAKELPARAM(cw, ch));
            break;
        }
        case SDL_WINDOWEVENT_EXPOSED: Send(w, WM_PAINT, 0, 0); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: Send(w, WM_ACTIVATEAPP, 1, 0); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Automated runs (QV_FAST=1) never wait for focus: under an X
            // server without a window manager focus comes and goes as windows
            // open and close.
            if (!IsFastMode()) Send(w, WM_ACTIVATEAPP, 0, 0);
            break;
        default: break;
    }
}

void KeyEvent(cWindow* w, const SDL_KeyboardEvent& e) {
    // Keys with no virtual-key mapping give 0 and are dropped before the window is looked at.
    const int vk = VkFromScancode(e.keysym.scancode);
    if (!vk) return;
    const bool bDown = e.type == SDL_KEYDOWN;
    if (!w) return;
    // Repeat count 1; bit 30: the key was down before; bit 31: it is going up.
    LPARAM lParam = 1;
    // Worked values: a first press gives lParam 0x00000001, an auto-repeat gives 0x40000001, and a
    // release gives 0xC0000001.
    if (!bDown || e.repeat) lParam |= LPARAM{1} << 30;
    // The top bit is built as an unsigned 32-bit value before it is widened, so the shift stays
    // within unsigned range.
    if (!bDown) lParam |= static_cast<LPARAM>(static_cast<uint32_t>(1u << 31));
    Send(w, bDown ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(vk), lParam);
}

int MouseButtonVk(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return VK_LBUTTON;
        case SDL_BUTTON_RIGHT: return VK_RBUTTON;
        case SDL_BUTTON_MIDDLE: return VK_MBUTTON;
        default: return 0;
    }
}

void MouseButtonEvent(cWindow* w, const SDL_MouseButtonEvent& e) {
    const int vk = MouseButtonVk(e.button);
    if (!vk) return;
    const bool bDown = e.type == SDL_MOUSEBUTTONDOWN;
    SetLastCursorPos(e.x, e.y);
    // The middle button, or a missing window, stops here after the snapshot and cursor position
    // have been updated.
    if (!w || vk == VK_MBUTTON) return;
    const bool bLeft = vk == VK_LBUTTON, bDouble = e.clicks == 2;
    // Any button-up gives an up message whatever its click count. A down with clicks == 2 gives a
    // double-click, and any other down, including a third click, gives a plain down.
    uint32_t msg = bLeft ? uint32_t{WM_LBUTTONUP} : uint32_t{WM_RBUTTONUP};
    if (bDown && bDouble) msg = bLeft ? uint32_t{WM_LBUTTONDBLCLK} : uint32_t{WM_RBUTTONDBLCLK};
    if (bDown && !bDouble) msg = bLeft ? uint32_t{WM_LBUTTONDOWN} : uint32_t{WM_RBUTTONDOWN};
    Send(w, msg, MouseKeyFlags(), MAKELPARAM(e.x, e.y));
}

}  // namespace

// Passing a null window removes the id, so later events for it are dropped.
void RegisterSdlWindow(unsigned windowId, cWindow* pWindow) {
    if (pWindow)
        g_Windows[windowId] = pWindow;
    else
        g_Windows.erase(windowId);
}

cWindow* FindSdlWindow(unsigned windowId) {
    auto it = g_Windows.find(windowId);
    return it == g_Windows.end() ? nullptr : it->second;
}

void TrackHeldKeys(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        // An unmapped key or button reaches SetDeviceKey as 0.
        case SDL_KEYUP: SetDeviceKey(VkFromScancode(event.key.keysym.scancode), event.type == SDL_KEYDOWN); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            SetDeviceKey(MouseButtonVk(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_WINDOWEVENT:
            // Losing the focus lets go of every held key, because the key-up may go to another
            // window.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseDeviceKeys();
            break;
        default: break;
    }
}

// Updates the snapshot first, so a window procedure that reads held keys sees this event's effect.
void DispatchSdlEvent(const SDL_Event& event) {
    TrackHeldKeys(event);
    switch (event.type) {
        case SDL_QUIT: {
            // SIGTERM or SIGINT (with the last-window quit switched off): an orderly close.
            PostCloseMain();
            break;
        }
        case SDL_WINDOWEVENT:
            if (cWindow* w = FindSdlWindow(event.window.windowID)) WindowEvent(w, event.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: KeyEvent(FindSdlWindow(event.key.windowID), event.key); break;
        case SDL_MOUSEMOTION: {
            // The cursor position is recorded even when no window is registered for the motion.
            SetLastCursorPos(event.motion.x, event.motion.y);
            if (cWindow* w = FindSdlWindow(event.motion.windowID))
                Send(w, WM_MOUSEMOVE, MouseKeyFlags(), MAKELPARAM(event.motion.x, event.motion.y));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: MouseButtonEvent(FindSdlWindow(event.button.windowID), event.button); break;
        case SDL_JOYDEVICEADDED:
        case SDL_JOYDEVICEREMOVED: HandleJoystickEvent(event); break;
        default: break;
    }
}
