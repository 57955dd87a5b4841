// In-place activation of the OLE control framework: the control's own child window in the
// container, IOleInPlaceObject(Windowless) and IOleInPlaceActiveObject.
#include "OleControl.h"

#include "Module.h"

namespace com {

namespace {
// The class is registered lazily by createWindow and removed by unregisterWindowClass; both use
// the same module instance, because a class is identified by its name together with the instance
// that registered it.
const wchar_t kWindowClass[] = L"VoxOleControlWindow";

// Notifications that a container sends back to the control that caused them.
bool isReflected(UINT message) {
  // Each OCM_ code is the ordinary message value plus OCM__BASE, and onMessage relies on that
  // offset to recover the original message.
  switch (message) {
    case OCM_COMMAND:
    case OCM_CTLCOLORBTN:
    case OCM_CTLCOLOREDIT:
    case OCM_CTLCOLORDLG:
    case OCM_CTLCOLORLISTBOX:
    case OCM_CTLCOLORMSGBOX:
    case OCM_CTLCOLORSCROLLBAR:
    case OCM_CTLCOLORSTATIC:
    case OCM_DRAWITEM:
    case OCM_MEASUREITEM:
    case OCM_DELETEITEM:
    case OCM_VKEYTOITEM:
    case OCM_CHARTOITEM:
    case OCM_COMPAREITEM:
    case OCM_HSCROLL:
    case OCM_VSCROLL:
    case OCM_PARENTNOTIFY:
    case OCM_NOTIFY:
      return true;
    default:
      return false;
  }
}
}  // namespace

// UnregisterClassW fails while any window of the class still exists, so every control window must
// be destroyed before this is called.
void OleControl::unregisterWindowClass() { UnregisterClassW(kWindowClass, Module::instance()); }

LRESULT CALLBACK OleControl::windowProcedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  // WM_NCCREATE carries the CREATESTRUCT whose lpCreateParams is the control pointer passed by
  // createWindow, and storing it in GWLP_USERDATA lets later messages find the control. Any
  // message that arrives before it sees a zero slot and goes to DefWindowProcW.
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* control = reinterpret_cast<OleControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // The pointer was read before the slot is cleared, so WM_NCDESTROY itself still reaches
  // onMessage. Any later message finds zero and falls to DefWindowProcW.
  if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  if (control == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return control->onMessage(window, message, wParam, lParam);
}

// Painting uses the same draw routine as IViewObject::Draw and the metafile, given the client
// rectangle with origin 0,0 rather than position_.
LRESULT OleControl::onMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    draw(dc, client);
    EndPaint(window, &paint);
    return 0;
  }
  // For example, OCM_COMMAND minus OCM__BASE gives WM_COMMAND, which is handed to default
  // processing; messages that were not reflected pass through unchanged.
  if (isReflected(message)) return DefWindowProcW(window, message - OCM__BASE, wParam, lParam);
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND OleControl::createWindow(HWND parent, const RECT& position) {
  HINSTANCE module = Module::instance();
  WNDCLASSEXW known{};
  known.cbSize = sizeof known;
  // The first control to create a window registers the class and later ones reuse it. A failed
  // registration makes this return null, which activateInPlace treats as a failure.
  if (!GetClassInfoExW(module, kWindowClass, &known)) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = module;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClass;
    if (RegisterClassExW(&windowClass) == 0) return nullptr;
  }
  // this is passed as lpCreateParams so that windowProcedure can bind the window at WM_NCCREATE.
  // The size comes from the rectangle: {10,20,110,70} gives 100 by 50. Without WS_VISIBLE the
  // window starts hidden, and activateInPlace shows it.
  return CreateWindowExW(0, kWindowClass, L"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                         position.left, position.top, position.right - position.left,
                         position.bottom - position.top, parent, nullptr, module, this);
}

void OleControl::destroyWindow() {
  if (window_ != nullptr) {
    // DestroyWindow sends WM_NCDESTROY, which detaches the window from the control before window_
    // is cleared.
    DestroyWindow(window_);
    window_ = nullptr;
  }
}

HRESULT OleControl::activateInPlace(bool uiActivate) {
  // Without a client site there is no container to activate in, so the call succeeds without
  // creating a window.
  if (!clientSite_) return S_OK;  // nowhere to activate
  if (!inPlaceActive_) {
    ComPtr<IOleInPlaceSite> site;
    HRESULT hr = clientSite_.queryTo(IID_IOleInPlaceSite, site);
    if (FAILED(hr)) return hr;
    // S_FALSE is a success code but still means a refusal, which is why the result is compared
    // with S_OK rather than tested with FAILED.
    if (site->CanInPlaceActivate() != S_OK) return E_FAIL;
    hr = site->OnInPlaceActivate();
    if (FAILED(hr)) return hr;
    // The site is stored only after it accepted OnInPlaceActivate, so InPlaceDeactivate sends
    // OnInPlaceDeactivate only to a site that was activated.
    inPlaceSite_ = site;
    inPlaceActive_ = true;
  }

  HWND parent = nullptr;
  inPlaceSite_->GetWindow(&parent);
  ComPtr<IOleInPlaceFrame> frame;
  ComPtr<IOleInPlaceUIWindow> documentWindow;
  RECT position{}, clip{};
  OLEINPLACEFRAMEINFO frameInfo{};
  frameInfo.cb = sizeof frameInfo;
  // The container reports the control's rectangle in its window's coordinates, along with a clip
  // rectangle and optional frame and document windows; either window may come back null and is
  // tested below.
  inPlaceSite_->GetWindowContext(frame.put(), documentWindow.put(), &position, &clip, &frameInfo);

  position_ = position;
  if (window_ == nullptr) {
    window_ = createWindow(parent, position);
    if (window_ == nullptr) {
      // This undoes the handshake, so the site receives OnInPlaceDeactivate after a failed window
      // creation.
      InPlaceDeactivate();
      return E_FAIL;
    }
  } else {
    // A repeated activation moves the existing window to the newly reported position instead of
    // creating a new one.
    SetObjectRects(&position, &clip);
  }
  // SW_SHOWNA shows the window without activating it, so focus stays where the container left it.
  ShowWindow(window_, SW_SHOWNA);

  // uiActive_ is set before the calls out, so a nested activation skips this block instead of
  // repeating it.
  if (uiActivate && !uiActive_) {
    uiActive_ = true;
    inPlaceSite_->OnUIActivate();
    auto* active = static_cast<IOleInPlaceActiveObject*>(this);
    if (frame) {
      // Registering as the active object lets the frame and the document window reach the
      // IOleInPlaceActiveObject methods; SetBorderSpace(nullptr) tells them that the control needs
      // no border space.
      frame->SetActiveObject(active, nullptr);
      frame->SetBorderSpace(nullptr);
    }
    if (documentWindow) {
      documentWindow->SetActiveObject(active, nullptr);
      documentWindow->SetBorderSpace(nullptr);
    }
    // These are kept so that UIDeactivate can unregister from the same frame and document window.
    frame_ = frame;
    documentWindow_ = documentWindow;
  }
  clientSite_->ShowObject();
  return S_OK;
}

// ---- IOleWindow ---------------------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE OleControl::GetWindow(HWND* window) {
  if (window == nullptr) return E_POINTER;
  *window = window_;
  // *window is written even on failure, as null when no window exists.
  return window_ != nullptr ? S_OK : E_FAIL;
}

HRESULT STDMETHODCALLTYPE OleControl::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

// ---- IOleInPlaceObject, IOleInPlaceObjectWindowless ---------------------------------------------

HRESULT STDMETHODCALLTYPE OleControl::InPlaceDeactivate() {
  // UI deactivation comes first, so the frame drops the active object while the site is still
  // held. The window is destroyed before the site is told, and the member is emptied before
  // OnInPlaceDeactivate runs.
  if (!inPlaceActive_) return S_OK;
  UIDeactivate();
  inPlaceActive_ = false;
  destroyWindow();
  ComPtr<IOleInPlaceSite> site = std::move(inPlaceSite_);
  if (site) site->OnInPlaceDeactivate();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE OleControl::UIDeactivate() {
  if (!uiActive_) return S_OK;
  uiActive_ = false;
  // The active object is cleared before the references are released; OnUIDeactivate(FALSE) tells
  // the site that no undo state is kept.
  if (documentWindow_) documentWindow_->SetActiveObject(nullptr, nullptr);
  if (frame_) frame_->SetActiveObject(nullptr, nullptr);
  documentWindow_.reset();
  frame_.reset();
  if (inPlaceSite_) inPlaceSite_->OnUIDeactivate(FALSE);
  return S_OK;
}

// The clip rectangle is ignored. position_ is updated even without a window, so Draw called with
// null bounds uses the latest rectangle.
HRESULT STDMETHODCALLTYPE OleControl::SetObjectRects(LPCRECT position, LPCRECT) {
  if (position == nullptr) return E_POINTER;
  position_ = *position;
  if (window_ != nullptr) {
    SetWindowPos(window_, nullptr, position->left, position->top, position->right - position->left,
                 position->bottom - position->top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return S_OK;
}

HRESULT STDMETHODCALLTYPE OleControl::ReactivateAndUndo() { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE OleControl::OnWindowMessage(UINT, WPARAM, LPARAM, LRESULT* result) {
  // Always windowed: the control's own window receives its messages.
  if (result != nullptr) *result = 0;
  // S_FALSE reports the message as not handled.
  return S_FALSE;
}

HRESULT STDMETHODCALLTYPE OleControl::GetDropTarget(IDropTarget** target) {
  if (target != nullptr) *target = nullptr;
  return E_NOTIMPL;
}

// ---- IOleInPlaceActiveObject --------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE OleControl::TranslateAccelerator(LPMSG) { return S_FALSE; }

HRESULT STDMETHODCALLTYPE OleControl::OnFrameWindowActivate(BOOL) { return S_OK; }

HRESULT STDMETHODCALLTYPE OleControl::OnDocWindowActivate(BOOL) { return S_OK; }

HRESULT STDMETHODCALLTYPE OleControl::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) {
  return S_OK;
}

HRESULT STDMETHODCALLTYPE OleControl::EnableModeless(BOOL) { return S_OK; }

}  // namespace com
