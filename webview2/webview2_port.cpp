#include "webview2/webview2_port.h"

#include <windows.h>

#include <WebView2.h>
#include <wx/app.h>
#include <wx/event.h>
#include <wx/window.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "browser/marketplace.h"
#include "browser/navigation_record.h"
#include "browser/page_scripts.h"
#include "browser/script_answer.h"
#include "core/errors.h"
#include "core/wide_text.h"
#include "settings/config_paths.h"
#include "webview2/com_callback.h"
#include "webview2/webview2_runtime.h"

namespace {

constexpr std::chrono::milliseconds kScriptTimeout{15000};
constexpr const char* kAbandoned = "Pencere kapanıyor";
constexpr const char* kNoDocument = "Tarayıcıda sayfa yok";

// A text the engine hands over, whose memory the caller frees.
std::string TakeText(LPWSTR text) {
  std::string result = text ? Utf8Text(text) : "";
  CoTaskMemFree(text);
  return result;
}

// Why the engine could not load a page, in the words a user reads.
std::string WebErrorText(COREWEBVIEW2_WEB_ERROR_STATUS status) {
  switch (status) {
    case COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_COMMON_NAME_IS_INCORRECT:
      return "Sitenin sertifikası bu adrese ait değil";
    case COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_EXPIRED:
      return "Sitenin sertifikasının süresi dolmuş";
    case COREWEBVIEW2_WEB_ERROR_STATUS_CLIENT_CERTIFICATE_CONTAINS_ERRORS:
      return "İstemci sertifikası hatalı";
    case COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_REVOKED:
      return "Sitenin sertifikası iptal edilmiş";
    case COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_IS_INVALID:
      return "Sitenin sertifikasına güvenilmiyor";
    case COREWEBVIEW2_WEB_ERROR_STATUS_SERVER_UNREACHABLE:
      return "Sunucuya ulaşılamıyor";
    case COREWEBVIEW2_WEB_ERROR_STATUS_TIMEOUT:
      return "Sunucu zamanında yanıt vermedi";
    case COREWEBVIEW2_WEB_ERROR_STATUS_ERROR_HTTP_INVALID_SERVER_RESPONSE:
      return "Sunucunun yanıtı geçersiz";
    case COREWEBVIEW2_WEB_ERROR_STATUS_CONNECTION_ABORTED:
      return "Bağlantı kesildi";
    case COREWEBVIEW2_WEB_ERROR_STATUS_CONNECTION_RESET:
      return "Bağlantı sıfırlandı";
    case COREWEBVIEW2_WEB_ERROR_STATUS_DISCONNECTED:
      return "İnternet bağlantısı yok";
    case COREWEBVIEW2_WEB_ERROR_STATUS_CANNOT_CONNECT:
      return "Sunucuya bağlanılamadı";
    case COREWEBVIEW2_WEB_ERROR_STATUS_HOST_NAME_NOT_RESOLVED:
      return "Sunucunun adı çözülemedi";
    case COREWEBVIEW2_WEB_ERROR_STATUS_OPERATION_CANCELED:
      return "Yükleme durduruldu";
    case COREWEBVIEW2_WEB_ERROR_STATUS_REDIRECT_FAILED:
      return "Yönlendirme izlenemedi";
    case COREWEBVIEW2_WEB_ERROR_STATUS_VALID_AUTHENTICATION_CREDENTIALS_REQUIRED:
      return "Site kimlik doğrulaması istiyor";
    case COREWEBVIEW2_WEB_ERROR_STATUS_VALID_PROXY_AUTHENTICATION_REQUIRED:
      return "Vekil sunucu kimlik doğrulaması istiyor";
    case COREWEBVIEW2_WEB_ERROR_STATUS_UNEXPECTED_ERROR:
    case COREWEBVIEW2_WEB_ERROR_STATUS_UNKNOWN:
    default:
      return "Sayfa bilinmeyen bir nedenle yüklenemedi";
  }
}

// Why the engine could not be set up, with the step and the system's code.
std::string SetupFailure(std::string_view step, HRESULT result) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
  return "WebView2 başlatılamadı (" + std::string(step) + ", " + code + ")";
}

// The answer of one script call. Shared with the engine's handler: when the
// caller gives up waiting, the answer may still come.
struct ScriptCall {
  bool done = false;
  HRESULT result = S_OK;
  std::string json;
};

// Lets the toolkit deliver what has come in (the engine's own answers arrive as
// window messages), after waiting at most `most` for something to come. False
// when the program is quitting: the quit is left for the main loop, and no
// answer is to be waited for.
bool TurnTheEventLoop(std::chrono::milliseconds most) {
  MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(most.count()), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  if (wxTheApp && wxTheApp->Yield(true)) {
    return true;
  }
  // Within another yield of the toolkit's: the system's messages directly.
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return false;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return true;
}

class WebView2Port final : public BrowserPort {
 public:
  explicit WebView2Port(wxWindow* parent)
      : host_(new wxWindow(parent, wxID_ANY)), alive_(std::make_shared<WebView2Port*>(this)) {
    host_->Bind(wxEVT_SIZE, [alive = alive_](wxSizeEvent& event) {
      event.Skip();
      if (*alive) {
        (*alive)->FitToHost();
      }
    });
    CreateEnvironment();
  }

  ~WebView2Port() override {
    *alive_ = nullptr;
    if (controller_) {
      controller_->Close();
    }
  }

  wxWindow* Control() const { return host_; }

  void Navigate(const std::string& url) override {
    if (abandoned_) {
      return;
    }
    navigated_ = true;
    if (!setup_failure_.empty()) {
      FailAt(url, setup_failure_);
    } else if (!ready_) {
      // Loaded once the document start script is in place.
      pending_url_ = url;
    } else if (const HRESULT result = web_view_->Navigate(WideText(url).c_str()); FAILED(result)) {
      FailAt(url, "Adres açılamadı");
    }
  }

  void Stop() override {
    pending_url_.reset();
    if (ready_) {
      web_view_->Stop();
    }
    record_.Stopped();
  }

  // The committed address loaded anew with a GET, never the engine's reload: the
  // answer to a form is never sent again. Without its fragment: the engine takes
  // its own address with one for a move within the page, which loads nothing.
  void Refresh() override {
    if (const std::string& url = record_.Url(); !url.empty()) {
      Navigate(url.substr(0, url.find('#')));
    }
  }

  void Abandon() override { abandoned_ = true; }

  void SetOnDocumentComplete(DocumentCompleteHandler handler) override { on_complete_ = std::move(handler); }

  std::string LocationURL() override { return record_.Url(); }
  std::string PageFailure() override { return record_.Failure(); }
  std::optional<std::uint64_t> RetryAfter() override { return record_.RetryAfter(); }
  bool AnswersAForm() override { return record_.AnswersAForm(); }

  void SetElementValue(std::string_view id, const std::string& value) override {
    CheckSucceeded(RunOnDocument(SetValueScript(LocationURL(), id, value)));
  }

  PressResult PressSubmitControl(std::string_view id, const PressGuard& guard) override {
    return PressResultOf(RunOnDocument(PressScript(LocationURL(), id, guard)));
  }

  bool SubmitFormTo(std::string_view id, std::string_view destination) override {
    return FormSentOf(RunOnDocument(SubmitFormScript(LocationURL(), id, destination)));
  }

  std::optional<std::string> FormActionURL(std::string_view id) override {
    return FormActionOf(RunOnDocument(FormActionScript(LocationURL(), id)));
  }

  std::optional<PageText> ReadPageText() override {
    if ((!navigated_ || !ready_) && !abandoned_) {
      return std::nullopt;
    }
    return PageTextOf(RunScript(PageTextScript(LocationURL(), element::kPlaceBid)));
  }

 private:
  // The engine's setup, one step after another as each completes: the
  // environment, the controller in our window, its settings and events, and the
  // script every document runs first. Only then is a page loaded.
  void CreateEnvironment() {
    const std::string local = GetSpecialFolderPath();
    if (local.empty()) {
      SetupFailed("WebView2 başlatılamadı: yerel uygulama verisi klasörü bulunamadı");
      return;
    }
    const std::wstring data = WideText(local + "\\Velmora\\WebView2");
    auto handler = MakeCallback<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler>(
        IID_ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler,
        [alive = alive_](HRESULT result, ICoreWebView2Environment* environment) {
          if (*alive) {
            (*alive)->EnvironmentCreated(result, environment);
          }
          return S_OK;
        });
    if (const HRESULT result = WebView2Runtime::Loader()->CreateEnvironment(data, handler.Get()); FAILED(result)) {
      SetupFailed(SetupFailure("ortam", result));
    }
  }

  void EnvironmentCreated(HRESULT result, ICoreWebView2Environment* environment) {
    if (FAILED(result) || !environment) {
      SetupFailed(SetupFailure("ortam", result));
      return;
    }
    auto handler = MakeCallback<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>(
        IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
        [alive = alive_](HRESULT created, ICoreWebView2Controller* controller) {
          if (*alive) {
            (*alive)->ControllerCreated(created, controller);
          } else if (controller) {
            // The port went while the engine was making it.
            controller->Close();
          }
          return S_OK;
        });
    result = environment->CreateCoreWebView2Controller(host_->GetHWND(), handler.Get());
    if (FAILED(result)) {
      SetupFailed(SetupFailure("denetleyici", result));
    }
  }

  void ControllerCreated(HRESULT result, ICoreWebView2Controller* controller) {
    if (FAILED(result) || !controller) {
      SetupFailed(SetupFailure("denetleyici", result));
      return;
    }
    controller_ = ComRef<ICoreWebView2Controller>::Share(controller);
    FitToHost();
    if (FAILED(result = controller_->get_CoreWebView2(web_view_.Put())) || FAILED(result = Configure())) {
      SetupFailed(SetupFailure("ayarlar", result));
      return;
    }
    auto handler = MakeCallback<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler>(
        IID_ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler, [alive = alive_](HRESULT added, LPCWSTR) {
          if (*alive) {
            (*alive)->DocumentStartScriptAdded(added);
          }
          return S_OK;
        });
    result = web_view_->AddScriptToExecuteOnDocumentCreated(WideText(DocumentStartScript()).c_str(), handler.Get());
    if (FAILED(result)) {
      SetupFailed(SetupFailure("belge betiği", result));
    }
  }

  void DocumentStartScriptAdded(HRESULT result) {
    if (FAILED(result)) {
      SetupFailed(SetupFailure("belge betiği", result));
      return;
    }
    ready_ = true;
    if (pending_url_) {
      Navigate(*std::exchange(pending_url_, std::nullopt));
    }
  }

  // No saved passwords or form entries, no windows of the page's, and the events
  // the port keeps its promises with. A runtime too old for any of them is not used.
  HRESULT Configure() {
    ComRef<ICoreWebView2Settings> settings;
    HRESULT result = web_view_->get_Settings(settings.Put());
    const auto private_settings = settings.As<ICoreWebView2Settings4>(IID_ICoreWebView2Settings4);
    const auto key_settings = settings.As<ICoreWebView2Settings3>(IID_ICoreWebView2Settings3);
    const auto responses = web_view_.As<ICoreWebView2_2>(IID_ICoreWebView2_2);
    const auto certificates = web_view_.As<ICoreWebView2_14>(IID_ICoreWebView2_14);
    if (FAILED(result) || !private_settings || !key_settings || !responses || !certificates) {
      return FAILED(result) ? result : E_NOINTERFACE;
    }
    EventRegistrationToken token;
    const auto on = [alive = alive_](auto method) {
      return [alive, method](auto... args) {
        if (*alive) {
          ((*alive)->*method)(args...);
        }
        return S_OK;
      };
    };
    const HRESULT results[] = {
        private_settings->put_IsPasswordAutosaveEnabled(FALSE),
        private_settings->put_IsGeneralAutofillEnabled(FALSE),
        // No reload, back or forward from the keyboard (F5, Ctrl+R, Alt+Left), as
        // under WebKitGTK; the keys that edit text stay.
        key_settings->put_AreBrowserAcceleratorKeysEnabled(FALSE),
        web_view_->add_NavigationStarting(
            MakeCallback<ICoreWebView2NavigationStartingEventHandler>(IID_ICoreWebView2NavigationStartingEventHandler,
                                                                      on(&WebView2Port::OnNavigationStarting))
                .Get(),
            &token),
        web_view_->add_ContentLoading(
            MakeCallback<ICoreWebView2ContentLoadingEventHandler>(IID_ICoreWebView2ContentLoadingEventHandler,
                                                                  on(&WebView2Port::OnContentLoading))
                .Get(),
            &token),
        web_view_->add_NavigationCompleted(
            MakeCallback<ICoreWebView2NavigationCompletedEventHandler>(IID_ICoreWebView2NavigationCompletedEventHandler,
                                                                       on(&WebView2Port::OnNavigationCompleted))
                .Get(),
            &token),
        responses->add_WebResourceResponseReceived(
            MakeCallback<ICoreWebView2WebResourceResponseReceivedEventHandler>(
                IID_ICoreWebView2WebResourceResponseReceivedEventHandler, on(&WebView2Port::OnResponseReceived))
                .Get(),
            &token),
        // A page opens no window of its own, as under WebKitGTK: window.open gives nothing.
        web_view_->add_NewWindowRequested(
            MakeCallback<ICoreWebView2NewWindowRequestedEventHandler>(
                IID_ICoreWebView2NewWindowRequestedEventHandler,
                [](ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* args) { return args->put_Handled(TRUE); })
                .Get(),
            &token),
        certificates->add_ServerCertificateErrorDetected(
            MakeCallback<ICoreWebView2ServerCertificateErrorDetectedEventHandler>(
                IID_ICoreWebView2ServerCertificateErrorDetectedEventHandler, on(&WebView2Port::OnCertificateError))
                .Get(),
            &token),
    };
    for (const HRESULT each : results) {
      if (FAILED(each)) {
        return each;
      }
    }
    return S_OK;
  }

  // Why no page can be loaded: the page asked for, and each one after, fails with it.
  void SetupFailed(std::string reason) {
    setup_failure_ = std::move(reason);
    if (pending_url_) {
      FailAt(*std::exchange(pending_url_, std::nullopt), setup_failure_);
    }
  }

  // A navigation the engine never started, failed at `url` for `reason`.
  void FailAt(const std::string& url, const std::string& reason) {
    const NavigationRecord::Id id = unstarted_id_--;
    record_.Starting(id, url, false);
    Report(record_.Completed(id, false, reason));
  }

  void FitToHost() {
    if (controller_) {
      RECT bounds;
      GetClientRect(host_->GetHWND(), &bounds);
      controller_->put_Bounds(bounds);
    }
  }

  // The engine's events are the top-level document's alone: a frame's navigations
  // have events of their own, which the port does not follow.
  void OnNavigationStarting(ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) {
    // The engine's own reload of a form's answer (the page's location.reload())
    // would send the form again: never. Refresh loads the address anew instead.
    COREWEBVIEW2_NAVIGATION_KIND kind = COREWEBVIEW2_NAVIGATION_KIND_NEW_DOCUMENT;
    const auto with_kind =
        Queried<ICoreWebView2NavigationStartingEventArgs3>(args, IID_ICoreWebView2NavigationStartingEventArgs3);
    if (with_kind && SUCCEEDED(with_kind->get_NavigationKind(&kind)) && kind == COREWEBVIEW2_NAVIGATION_KIND_RELOAD &&
        record_.AnswersAForm()) {
      args->put_Cancel(TRUE);
      return;
    }
    UINT64 id = 0;
    LPWSTR uri = nullptr;
    BOOL redirected = FALSE;
    args->get_NavigationId(&id);
    args->get_Uri(&uri);
    args->get_IsRedirected(&redirected);
    record_.Starting(id, TakeText(uri), redirected != FALSE);
  }

  void OnContentLoading(ICoreWebView2*, ICoreWebView2ContentLoadingEventArgs* args) {
    UINT64 id = 0;
    args->get_NavigationId(&id);
    record_.ContentLoading(id);
  }

  void OnNavigationCompleted(ICoreWebView2*, ICoreWebView2NavigationCompletedEventArgs* args) {
    UINT64 id = 0;
    BOOL success = FALSE;
    COREWEBVIEW2_WEB_ERROR_STATUS status = COREWEBVIEW2_WEB_ERROR_STATUS_UNKNOWN;
    args->get_NavigationId(&id);
    args->get_IsSuccess(&success);
    args->get_WebErrorStatus(&status);
    int http_status = 0;
    const auto with_status =
        Queried<ICoreWebView2NavigationCompletedEventArgs2>(args, IID_ICoreWebView2NavigationCompletedEventArgs2);
    if (with_status) {
      with_status->get_HttpStatusCode(&http_status);
    }
    const bool cancelled = !success && status == COREWEBVIEW2_WEB_ERROR_STATUS_OPERATION_CANCELED;
    Report(record_.Completed(id, cancelled, success ? "" : WebErrorText(status), http_status));
  }

  void OnResponseReceived(ICoreWebView2*, ICoreWebView2WebResourceResponseReceivedEventArgs* args) {
    ComRef<ICoreWebView2WebResourceRequest> request;
    ComRef<ICoreWebView2WebResourceResponseView> response;
    ComRef<ICoreWebView2HttpResponseHeaders> headers;
    if (FAILED(args->get_Request(request.Put())) || FAILED(args->get_Response(response.Put())) ||
        FAILED(response->get_Headers(headers.Put()))) {
      return;
    }
    LPWSTR uri = nullptr;
    LPWSTR method = nullptr;
    int status = 0;
    BOOL has_retry_after = FALSE;
    request->get_Uri(&uri);
    request->get_Method(&method);
    response->get_StatusCode(&status);
    std::optional<std::string> retry_after;
    if (SUCCEEDED(headers->Contains(L"Retry-After", &has_retry_after)) && has_retry_after) {
      LPWSTR value = nullptr;
      headers->GetHeader(L"Retry-After", &value);
      retry_after = TakeText(value);
    }
    record_.ResponseReceived(TakeText(uri), TakeText(method), status, retry_after, std::time(nullptr));
  }

  // A certificate the system does not trust is never passed over: the load ends,
  // and says why.
  void OnCertificateError(ICoreWebView2*, ICoreWebView2ServerCertificateErrorDetectedEventArgs* args) {
    args->put_Action(COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_CANCEL);
    COREWEBVIEW2_WEB_ERROR_STATUS status = COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_IS_INVALID;
    LPWSTR uri = nullptr;
    args->get_ErrorStatus(&status);
    args->get_RequestUri(&uri);
    record_.CertificateRefused(TakeText(uri), WebErrorText(status));
  }

  // Reported from the event loop, so that no step runs inside the engine's event.
  void Report(const std::optional<NavigationRecord::Completion>& completion) {
    if (completion) {
      completions_.CallAfter([this, completion = *completion] {
        if (on_complete_ && record_.StillToReport(completion)) {
          on_complete_(completion.url);
        }
      });
    }
  }

  ScriptAnswer RunOnDocument(const std::string& script) {
    if (!navigated_ && !abandoned_) {
      throw PageError(kNoDocument);
    }
    return RunScript(script);
  }

  // Runs a page script and waits for its answer. The event loop turns meanwhile;
  // the main window holds back its own events until the step that called us ends,
  // and keeps this object until then even when it is closed meanwhile (Abandon).
  ScriptAnswer RunScript(const std::string& script) {
    if (abandoned_) {
      throw PageError(kAbandoned);
    }
    if (!ready_) {
      throw PageError(setup_failure_.empty() ? kNoDocument : setup_failure_);
    }
    auto call = std::make_shared<ScriptCall>();
    auto handler = MakeCallback<ICoreWebView2ExecuteScriptCompletedHandler>(
        IID_ICoreWebView2ExecuteScriptCompletedHandler, [call](HRESULT result, LPCWSTR json) {
          call->result = result;
          call->json = json ? Utf8Text(json) : "";
          call->done = true;
          return S_OK;
        });
    if (FAILED(web_view_->ExecuteScript(WideText(script).c_str(), handler.Get()))) {
      throw PageError("Sayfa işlemi yapamadı");
    }
    const auto until = std::chrono::steady_clock::now() + kScriptTimeout;
    while (!call->done && !abandoned_) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        break;
      }
      if (!TurnTheEventLoop(left)) {
        throw PageError(kAbandoned);
      }
    }
    if (!call->done) {
      throw PageError(abandoned_ ? kAbandoned : "Sayfa yanıt vermedi");
    }
    if (FAILED(call->result)) {
      throw PageError("Sayfa işlemi yapamadı");
    }
    return ScriptAnswer::Parse(call->json);
  }

  // The window the engine draws in: a plain child of ours, whose size it follows.
  wxWindow* host_;
  // Tells the engine's handlers, which may outlive the port, whether it is still there.
  std::shared_ptr<WebView2Port*> alive_;
  ComRef<ICoreWebView2Controller> controller_;
  ComRef<ICoreWebView2> web_view_;
  // Set up, with the document start script in place.
  bool ready_ = false;
  // Why the engine could not be set up; then every page fails with it.
  std::string setup_failure_;
  std::optional<std::string> pending_url_;
  NavigationRecord record_;
  // Navigations failed before the engine had them: ids the engine never gives.
  NavigationRecord::Id unstarted_id_ = UINT64_MAX;
  // Finished pages wait here for the event loop; those not yet reported go with the port.
  wxEvtHandler completions_;
  DocumentCompleteHandler on_complete_;
  bool navigated_ = false;
  bool abandoned_ = false;
};

}  // namespace

std::string BrowserEngineVersion() {
  const WebView2Runtime* runtime = WebView2Runtime::Loader();
  const auto version = runtime ? runtime->InstalledVersion() : std::nullopt;
  return version ? "Microsoft Edge WebView2 " + *version : "no WebView2 runtime";
}

std::optional<BrowserView> MakeWebView2Browser(wxWindow* parent) {
  const WebView2Runtime* runtime = WebView2Runtime::Loader();
  if (!runtime || !runtime->InstalledVersion()) {
    return std::nullopt;
  }
  auto port = std::make_unique<WebView2Port>(parent);
  wxWindow* control = port->Control();
  return BrowserView{std::move(port), control, {}};
}
