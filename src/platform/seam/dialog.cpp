/*
 * Runs the ImGui dialogs. A modal dialog's RunLoop pumps SDL events itself and renders one frame
 * on each pass, while modeless dialogs get their events and drawing from the host's loop through
 * DialogHostProcessEvent and DialogHostDrawModeless. Dialogs draw with the host's window and
 * renderer, set by SetDialogHost or by OpenWindowDialogHost from the presenter. With no host,
 * modal dialogs open their own 640x480 software window, which closes when the last of them ends. A
 * frame hook and a frame service let a script watch each modal frame and type keys, which TypeKey
 * turns into SDL key and text events.
 */
#include "platform/window/dialog.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "platform/seam/dialog_host.h"
#include "platform/seam/imgui_glue.h"
#include "platform/seam/native_window.h"
#include "platform/seam/owners.h"
#include "platform/seam/window_events.h"
#include "platform/graphics/dd_present.h"
#include "platform/system/cp932.h"
#include "platform/window/dialog_lists.h"

// The input method's composition text, set on SDL_TEXTEDITING and cleared on SDL_TEXTINPUT.
extern std::string g_strDialogComposition;

namespace {

// A null renderer means no host, so modal dialogs use g_OwnWindow.
DIALOGHOST g_Host;
// Called after each rendered frame of a modal loop, with the frame's number.
std::function<void(cDialog&, int)> g_FrameHook;
// Called once per loop pass: false cancels the dialog, and each key it returns is typed.
DIALOGFRAMESERVICE g_FrameService = nullptr;

// The window a modal dialog opens when the program has none yet.
class cOwnWindow {
public:
    bool Open(const std::string& title) {
        if (m_Renderer) return true;
        SoftwareWindowSurfaces();
        // Video is started here only when it was not already running, and m_bInit makes Close quit
        // only what this window started.
        if (!SDL_WasInit(SDL_INIT_VIDEO)) {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
            m_bInit = true;
        }
        m_Window.reset(SDL_CreateWindow(Cp932ToUtf8(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        640, 480, 0));
        if (m_Window) m_Renderer.reset(SDL_CreateRenderer(m_Window.get(), -1, SDL_RENDERER_SOFTWARE));
        // A failed renderer closes the window too, so nothing is left half open.
        if (!m_Renderer) Close();
        return m_Renderer != nullptr;
    }
    void Close() {
        // ImGui is detached first when it draws with this renderer, so it never keeps a destroyed
        // one.
        if (m_Renderer && cImGuiHost::Get().Renderer() == m_Renderer.get()) cImGuiHost::Get().Detach();
        m_Renderer.reset();  // before its window
        m_Window.reset();
        if (m_bInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_bInit = false;
    }
    ~cOwnWindow() { Close(); }
    SDL_Window* Window() const { return m_Window.get(); }
    SDL_Renderer* Renderer() const { return m_Renderer.get(); }

private:
    SdlWindowPtr m_Window;
    SdlRendererPtr m_Renderer;
    bool m_bInit = false;
};
cOwnWindow g_OwnWindow;

bool AttachHost(const std::string& title) {
    // A host renderer always wins; the own window is opened only when there is none.
    if (g_Host.renderer) return cImGuiHost::Get().Attach(g_Host.window, g_Host.renderer);
    if (!g_OwnWindow.Open(title)) return false;
    return cImGuiHost::Get().Attach(g_OwnWindow.Window(), g_OwnWindow.Renderer());
}

SDL_Renderer* HostRenderer() { return g_Host.renderer ? g_Host.renderer : g_OwnWindow.Renderer(); }

// One frame: the backdrop, open modeless dialogs, then the modal stack.
void RenderAll() {
    SDL_Renderer* r = HostRenderer();
    cImGuiHost::Get().NewFrame();
    for (cDialog* d : ModelessDialogs())
        if (!d->IsHidden()) d->DrawFrame(false);
    for (cDialog* d : ModalDialogStack()) d->DrawFrame(true);
    // Dialogs were only laid out above; here the screen is cleared, the backdrop drawn, ImGui's
    // output drawn over it, and the result presented.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    // Only a host renderer has a backdrop; the own window shows black behind its dialogs.
    if (g_Host.drawBackdrop && g_Host.renderer) g_Host.drawBackdrop(r);
    cImGuiHost::Get().Render();
    SDL_RenderPresent(r);
}

}  // namespace

void SetDialogHost(const DIALOGHOST& host) { g_Host = host; }

void ResetDialogHost() {
    cImGuiHost::Get().Detach();
    g_Host = DIALOGHOST{};
}

bool OpenWindowDialogHost(NativeWindow* window) {
    SDL_Window* w = SdlWindowOf(window);
    SDL_Renderer* r = DDPresenterRenderer();
    // Accepted only when the window's renderer is the presenter's, so dialogs share the renderer
    // that shows the frames.
    if (!w || !r || SDL_GetRenderer(w) != r) return false;
    DIALOGHOST host;
    host.window = w;
    host.renderer = r;
    host.drawBackdrop = DDDrawPresenterBackdrop;
    host.serveEvent = ServeRequestEvent;
    // ImGui is detached only when the renderer changes, so its state survives a reopen on the same
    // one.
    if (g_Host.renderer != r) cImGuiHost::Get().Detach();
    g_Host = host;
    return true;
}

void CloseWindowDialogHost() {
    if (g_Host.renderer) ResetDialogHost();
}

NativeWindow* DialogHostWindow() { return g_Host.renderer ? NativeWindowOf(g_Host.window) : nullptr; }

void DialogHostRendererGone(SDL_Renderer* renderer) {
    // DDClosePresenter calls this before destroying its renderer, so the host never points at a
    // destroyed one.
    if (renderer && g_Host.renderer == renderer) ResetDialogHost();
}

void SetDialogFrameHook(std::function<void(cDialog&, int)> hook) { g_FrameHook = std::move(hook); }

void SetDialogFrameService(DIALOGFRAMESERVICE service) { g_FrameService = service; }

bool ReadDialogWindow(DDFRAME* frame) {
    SDL_Renderer* r = HostRenderer();
    int w = 0, h = 0;
    // Reads the host's renderer, or the own window's when there is no host.
    if (!r || !frame || SDL_GetRendererOutputSize(r, &w, &h) != 0 || w < 1 || h < 1) return false;
    frame->width = w;
    frame->height = h;
    frame->pixels.assign(static_cast<size_t>(w) * h, 0);
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB888, frame->pixels.data(), w * 4) != 0) return false;
    // The alpha byte is masked off, so every pixel is 0x00RRGGBB.
    for (uint32_t& px : frame->pixels) px &= 0xFFFFFF;
    return true;
}

bool DialogHostProcessEvent(const SDL_Event& e) {
    if (ModelessDialogs().empty() || !cImGuiHost::Get().IsAttached()) return false;
    if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
        // A key goes to HookKey of each focused modeless dialog, and the first one that takes it
        // consumes the event.
        for (cDialog* d : ModelessDialogs())
            if (d->HasKeyboardFocus() && d->HookKey(DialogKeyToVk(e.key.keysym.sym), e.type == SDL_KEYDOWN)) return true;
    }
    return cImGuiHost::Get().ProcessEvent(e);
}

void DialogHostDrawModeless() {
    if (ModelessDialogs().empty() || !g_Host.renderer) return;
    // Unlike RenderAll, this neither clears nor presents: the dialogs are drawn over whatever the
    // host has drawn.
    if (!cImGuiHost::Get().Attach(g_Host.window, g_Host.renderer)) return;
    cImGuiHost::Get().NewFrame();
    for (cDialog* d : ModelessDialogs())
        if (!d->IsHidden()) d->DrawFrame(false);
    cImGuiHost::Get().Render();
}

bool cDialog::RunLoop() {
    if (!AttachHost(m_strTitle)) return false;
    // Pushed before the loop, so RenderAll draws it and DrawFrame treats it as the top dialog.
    ModalDialogStack().push_back(this);
    bool quit = false;
    SDL_Event windowClose{};  // a close of a window of the program, passed on after the dialog
    for (int frame = 0; m_bOpen; ++frame) {
        SDL_Event e;
        // Waits at most 10 ms, so the frame service and rendering still run when no events arrive.
        bool got = SDL_WaitEventTimeout(&e, 10) != 0;
        // Stops draining as soon as the dialog closes, leaving later events queued for the
        // program.
        while (got && m_bOpen) {
            TrackHeldKeys(e);
            // An event that serveEvent handles goes nowhere else.
            if (!(g_Host.serveEvent && g_Host.serveEvent(e))) {
                bool toImGui = true;
                switch (e.type) {
                    case SDL_QUIT:
                        // Remembered so the quit can be pushed back onto the queue after the loop.
                        quit = true;
                        OnCancel();
                        toImGui = false;
                        break;
                    case SDL_WINDOWEVENT:
                        if (e.window.event != SDL_WINDOWEVENT_CLOSE) break;
                        OnCancel();
                        // Only a close of a window that FindSdlWindow knows is passed on.
                        if (FindSdlWindow(e.window.windowID)) windowClose = e;
                        break;
                    case SDL_TEXTEDITING:
                        g_strDialogComposition = e.edit.text;
                        m_bComposing = !g_strDialogComposition.empty();
                        break;
                    case SDL_TEXTINPUT:
                        g_strDialogComposition.clear();
                        m_bComposing = false;
                        break;
                    case SDL_KEYDOWN:
                    case SDL_KEYUP:
                        // A key that HookKey takes never reaches ImGui.
                        toImGui = !HookKey(DialogKeyToVk(e.key.keysym.sym), e.type == SDL_KEYDOWN);
                        break;
                    default:
                        break;
                }
                // m_bOpen is checked again, because OnCancel or HookKey may have closed the
                // dialog.
                if (toImGui && m_bOpen) cImGuiHost::Get().ProcessEvent(e);
            }
            got = m_bOpen && SDL_PollEvent(&e) != 0;
        }
        if (m_bOpen && g_FrameService) {
            std::vector<SCRIPTKEY> keys;
            if (!g_FrameService(keys)) OnCancel();
            for (const SCRIPTKEY& k : keys) TypeKey(k.vk, k.bDown);
        }
        // A closed dialog draws no last frame.
        if (!m_bOpen) break;
        RenderAll();
        if (g_FrameHook) g_FrameHook(*this, frame);
    }
    std::vector<cDialog*>& modal = ModalDialogStack();
    // Removes this dialog wherever it sits in the stack, not only from the top.
    modal.erase(std::remove(modal.begin(), modal.end(), this), modal.end());
    // Its widgets are gone: none stays active. A dialog opened next at the same
    // address (one on the stack) has the same ImGui ids, and would otherwise
    // take over this one's edit state instead of its own text.
    if (ImGui::GetCurrentContext()) ImGui::ClearActiveID();
    // The own window closes only when no modal dialog is left and there is no host.
    if (modal.empty() && !g_Host.renderer) g_OwnWindow.Close();
    if (quit) {
        // The program's own loop still has to see the quit.
        SDL_Event q{};
        q.type = SDL_QUIT;
        SDL_PushEvent(&q);
    }
    // The window's own loop still has to see its close: it ends the program.
    if (windowClose.type) SDL_PushEvent(&windowClose);
    return true;
}

void cDialog::DrawFrame(bool bModal) {
    ImGuiIO& io = ImGui::GetIO();
    if (!m_bPlaced) {
        int x = m_x, y = m_y;
        // Placed on the first frame only; after that ImGui keeps the position, so the player can
        // move the dialog.
        PlaceDialog(x, y, m_nWidth, m_nHeight, m_bCentre, static_cast<int>(io.DisplaySize.x), static_cast<int>(io.DisplaySize.y));
        m_x = x;
        m_y = y;
        m_bPlaced = true;
        ImGui::SetNextWindowPos(ImVec2(static_cast<float>(x), static_cast<float>(y)));
    }
    // The size is forced on every frame, matching NoResize.
    ImGui::SetNextWindowSize(ImVec2(static_cast<float>(m_nWidth), static_cast<float>(m_nHeight)));
    // Only the top dialog of the modal stack is active; the modal dialogs below it are drawn
    // disabled.
    const bool top = bModal && !ModalDialogStack().empty() && ModalDialogStack().back() == this;
    if (top) {
        // Brought to the front unless it (or a part of it) already has the focus.
        ImGuiWindow* nav = GImGui->NavWindow;
        // m_nImWindowId is 0 until the first Begin, so the first frame always asks for focus.
        if (!m_nImWindowId || !nav || nav->RootWindow->ID != m_nImWindowId) ImGui::SetNextWindowFocus();
        // The background draw list lies beneath every window, so this dims only what is behind the
        // dialogs.
        ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), io.DisplaySize, IM_COL32(0, 0, 0, 96));
    }
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
    // A horizontal scrollbar needs both flags: ImGui shows none without the first.
    if (m_nScrollBars & DLG_HSCROLL) flags |= ImGuiWindowFlags_HorizontalScrollbar | ImGuiWindowFlags_AlwaysHorizontalScrollbar;
    if (m_nScrollBars & DLG_VSCROLL) flags |= ImGuiWindowFlags_AlwaysVerticalScrollbar;
    if (!m_nScrollBars) flags |= ImGuiWindowFlags_NoScrollbar;
    if (!m_bCaption) flags |= ImGuiWindowFlags_NoTitleBar;
    // Text after "###" alone makes the ImGui id, here the dialog's address, so the title can
    // change without losing the window's state.
    const std::string name = Cp932ToUtf8(m_strTitle) + "###dlg" + std::to_string(reinterpret_cast<uintptr_t>(this));
    const bool disabled = m_bDisabled || (bModal && !top);
    if (ImGui::Begin(name.c_str(), nullptr, flags)) {
        if (m_bScrollSet) {
            // Scroll requests add to the current scroll and are clamped to the scrollable range.
            ImGui::SetScrollX(std::clamp(ImGui::GetScrollX() + m_fScrollX, 0.0f, ImGui::GetScrollMaxX()));
            ImGui::SetScrollY(std::clamp(ImGui::GetScrollY() + m_fScrollY, 0.0f, ImGui::GetScrollMaxY()));
            m_fScrollX = m_fScrollY = 0;
            m_bScrollSet = false;
        }
        m_nImWindowId = ImGui::GetCurrentWindow()->ID;
        const ImVec2 pos = ImGui::GetWindowPos();
        // A covered modal dialog does not write its position back.
        if (!bModal || top) {
            m_x = static_cast<int>(pos.x);  // remembered where the player moved it
            m_y = static_cast<int>(pos.y);
        }
        // Counts focus in the dialog's child windows as well.
        m_bFocusedWindow = ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows);
        ImGui::BeginDisabled(disabled);
        OnDrawControls();
        ImGui::EndDisabled();
    }
    ImGui::End();
}

namespace {

// The keys that are not letters, digits or function keys: SDL key, virtual key.
constexpr int kKeyPairs[][2] = {
    {SDLK_BACKSPACE, 8}, {SDLK_TAB, 9},     {SDLK_RETURN, 13},  {SDLK_KP_ENTER, 13}, {SDLK_LSHIFT, 16},
    {SDLK_RSHIFT, 16},   {SDLK_LCTRL, 17},  {SDLK_RCTRL, 17},   {SDLK_ESCAPE, 27},   {SDLK_SPACE, 32},
    {SDLK_PAGEUP, 33},   {SDLK_PAGEDOWN, 34}, {SDLK_END, 35},   {SDLK_HOME, 36},     {SDLK_LEFT, 37},
    {SDLK_UP, 38},       {SDLK_RIGHT, 39},  {SDLK_DOWN, 40},    {SDLK_INSERT, 45},   {SDLK_DELETE, 46}};

// The SDL key of a virtual key (the first of a pair; 0 when none).
int VkToDialogKey(int vk) {
    // Virtual letter keys are uppercase ASCII and SDL letter keys are lowercase ASCII; e.g. 'C'
    // gives SDLK_a + 2.
    if (vk >= 'A' && vk <= 'Z') return SDLK_a + (vk - 'A');
    // Digits have the same codes in both.
    if (vk >= '0' && vk <= '9') return vk;
    // 112..123 stand for F1..F12.
    if (vk >= 112 && vk <= 123) return SDLK_F1 + (vk - 112);
    // The left and right shift codes map to their own SDL keys, while DialogKeyToVk maps both back
    // to 16.
    if (vk == 0xA0 || vk == 0xA1) return vk == 0xA0 ? SDLK_LSHIFT : SDLK_RSHIFT;
    // The first match wins, so 13 gives SDLK_RETURN, never SDLK_KP_ENTER.
    for (const auto& p : kKeyPairs)
        if (p[1] == vk) return p[0];
    return 0;
}

// Kept across calls, so a scripted shift lasts until its key-up is typed.
bool g_bScriptShift = false;  // a scripted shift key is down

}  // namespace

int DialogKeyToVk(int key) {
    if (key >= SDLK_a && key <= SDLK_z) return key - SDLK_a + 'A';
    if (key >= SDLK_0 && key <= SDLK_9) return key;
    if (key >= SDLK_F1 && key <= SDLK_F12) return 112 + (key - SDLK_F1);
    for (const auto& p : kKeyPairs)
        if (p[0] == key) return p[1];
    return 0;
}

void cDialog::TypeKey(int vk, bool bDown) {
    const int sym = VkToDialogKey(vk);
    // Tracked before the checks below, so the shift state holds even while no dialog is open.
    if (sym == SDLK_LSHIFT || sym == SDLK_RSHIFT) g_bScriptShift = bDown;
    if (!sym || !m_bOpen) return;
    SDL_Event e{};
    e.type = bDown ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = bDown ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    e.key.keysym.mod = g_bScriptShift ? KMOD_LSHIFT : KMOD_NONE;
    // HookKey sees the code mapped back from sym; e.g. 0xA0 reaches it as 16.
    if (HookKey(DialogKeyToVk(sym), bDown) || !m_bOpen) return;
    cImGuiHost::Get().ProcessEvent(e);
    // A letter, digit or space typed: its character, as the keyboard's text input gives it.
    char c = 0;
    // A letter comes out uppercase while a scripted shift is down; digits and space ignore shift.
    if (sym >= SDLK_a && sym <= SDLK_z) c = static_cast<char>(g_bScriptShift ? 'A' + (sym - SDLK_a) : sym);
    else if ((sym >= SDLK_0 && sym <= SDLK_9) || sym == SDLK_SPACE) c = static_cast<char>(sym);
    // Text is sent only on key-down, as from a real keyboard.
    if (!bDown || !c) return;
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    // One byte; the zeroed event ends the string after it.
    t.text.text[0] = c;
    cImGuiHost::Get().ProcessEvent(t);
}
