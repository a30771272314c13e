#include "webkit/webview_port.h"

#include <stdlib.h>
#include <wx/event.h>

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "browser/marketplace.h"
#include "browser/page_scripts.h"
#include "browser/retry_after.h"
#include "browser/script_answer.h"
#include "core/errors.h"
#include "webkit/webkit_host.h"

namespace {

// Scripts run in a world of their own, so that the page's scripts cannot change
// the functions ours call.
constexpr const char* kIsolatedWorld = "velmora";
constexpr guint kScriptTimeoutSeconds = 15;

struct GObjectDeleter {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectDeleter>;

// The answer of one script. It lives on the heap: when the caller gives up
// waiting, the answer may still come, and then frees it.
struct ScriptCall {
  GObjectPtr<JSCValue> value;
  GError* error = nullptr;
  bool done = false;
  bool abandoned = false;

  ~ScriptCall() {
    if (error) {
      g_error_free(error);
    }
  }

  static void OnDone(GObject* source, GAsyncResult* result, gpointer data) {
    auto* call = static_cast<ScriptCall*>(data);
    call->value.reset(webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &call->error));
    call->done = true;
    if (call->abandoned) {
      delete call;
    }
  }
};

gboolean SetFlag(gpointer flag) {
  *static_cast<bool*>(flag) = true;
  return G_SOURCE_REMOVE;
}

class WebViewPort final : public BrowserPort {
 public:
  // `world` is the script world's name; none is the page's own.
  WebViewPort(wxWindow* parent, const char* world)
      : host_(new WebKitHost(parent, ProgramWebContext())), web_view_(host_->View()), world_(world) {
    webkit_settings_set_enable_page_cache(webkit_web_view_get_settings(web_view_), FALSE);
    const std::string& source = DocumentStartScript();
    WebKitUserScript* start =
        world ? webkit_user_script_new_for_world(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                 WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, world, nullptr, nullptr)
              : webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                       WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(webkit_web_view_get_user_content_manager(web_view_), start);
    webkit_user_script_unref(start);
    g_signal_connect(web_view_, "load-changed", G_CALLBACK(&WebViewPort::OnLoadChanged), this);
    g_signal_connect(web_view_, "load-failed", G_CALLBACK(&WebViewPort::OnLoadFailed), this);
    g_signal_connect(web_view_, "decide-policy", G_CALLBACK(&WebViewPort::OnDecidePolicy), this);
  }

  ~WebViewPort() override { g_signal_handlers_disconnect_by_data(web_view_, this); }

  wxWindow* Control() const { return host_; }

  void Navigate(const std::string& url) override {
    if (abandoned_) {
      return;
    }
    navigated_ = true;
    webkit_web_view_load_uri(web_view_, url.c_str());
  }

  void Stop() override {
    webkit_web_view_stop_loading(web_view_);
    // A page that finished before the stop but is not yet reported stays unreported.
    ++stops_;
  }

  // Loading the shown address again, rather than the engine's reload: the page is
  // asked of the marketplace anew (the engine does so for the address it shows,
  // whatever the page's own caching says), but the style sheets and images that
  // are still fresh are not checked again, a round trip saved each round. It is
  // always a GET, so the answer to a form is never sent again.
  void Refresh() override {
    if (!abandoned_) {
      webkit_web_view_load_uri(web_view_, LocationURL().c_str());
    }
  }

  void Abandon() override { abandoned_ = true; }

  void SetOnDocumentComplete(DocumentCompleteHandler handler) override { on_complete_ = std::move(handler); }

  // The view's own address changes as soon as a load starts; the document the
  // page calls reach is the one committed last.
  std::string LocationURL() override { return document_uri_; }

  std::string PageFailure() override { return document_failure_; }
  std::optional<std::uint64_t> RetryAfter() override { return document_retry_after_; }
  bool AnswersAForm() override { return document_answers_form_; }

  void SetElementValue(std::string_view id, const std::string& value) override {
    CheckSucceeded(RunOnDocument([&](const std::string& url) { return SetValueScript(url, id, value); }));
  }

  PressResult PressSubmitControl(std::string_view id, const PressGuard& guard) override {
    return PressResultOf(RunOnDocument([&](const std::string& url) { return PressScript(url, id, guard); }));
  }

  bool SubmitFormTo(std::string_view id, std::string_view destination) override {
    return FormSentOf(RunOnDocument([&](const std::string& url) { return SubmitFormScript(url, id, destination); }));
  }

  std::optional<std::string> FormActionURL(std::string_view id) override {
    return FormActionOf(RunOnDocument([&](const std::string& url) { return FormActionScript(url, id); }));
  }

  std::optional<PageText> ReadPageText() override {
    if (!navigated_ && !abandoned_) {
      return std::nullopt;
    }
    return PageTextOf(RunScript(PageTextScript(LocationURL(), element::kPlaceBid)));
  }

 private:
  template <typename MakeScript>
  ScriptAnswer RunOnDocument(MakeScript make_script) {
    if (!navigated_) {
      throw PageError("Tarayıcıda sayfa yok");
    }
    return RunScript(make_script(LocationURL()));
  }

  // Runs a page script and waits for its answer. The event loop turns meanwhile;
  // the main window holds back its own events until the step that called us ends,
  // and keeps this object until then even when it is closed meanwhile (Abandon).
  ScriptAnswer RunScript(const std::string& script) {
    if (abandoned_) {
      throw PageError(kAbandoned);
    }
    auto* call = new ScriptCall;
    bool timed_out = false;
    const guint timeout = g_timeout_add_seconds(kScriptTimeoutSeconds, &SetFlag, &timed_out);
    webkit_web_view_evaluate_javascript(web_view_, script.c_str(), static_cast<gssize>(script.size()), world_, nullptr,
                                        nullptr, &ScriptCall::OnDone, call);
    while (!call->done && !timed_out && !abandoned_) {
      g_main_context_iteration(nullptr, TRUE);
    }
    if (!timed_out) {
      g_source_remove(timeout);
    }
    if (!call->done) {
      call->abandoned = true;
      throw PageError(timed_out ? "Sayfa yanıt vermedi" : kAbandoned);
    }
    const std::unique_ptr<ScriptCall> answer(call);
    if (answer->error) {
      throw PageError(answer->error->message);
    }
    // Read as the other engines hand their answers over: as JSON text.
    char* json = jsc_value_to_json(answer->value.get(), 0);
    const std::string text = json ? json : "";
    g_free(json);
    return ScriptAnswer::Parse(text);
  }

  // WebKit ends a failed load with a "finished" of its own and then shows an error
  // page, which finishes too; a cancelled load shows nothing. Only the pages the
  // browser ends up showing are reported. The error page carries the reason.
  static gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* failing_uri, GError* error, gpointer data) {
    auto* self = static_cast<WebViewPort*>(data);
    self->skip_next_finish_ = true;
    // The failures WebKit shows no error page for.
    const bool shown =
        !g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) &&
        !g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE) &&
        !g_error_matches(error, WEBKIT_PLUGIN_ERROR, WEBKIT_PLUGIN_ERROR_WILL_HANDLE_LOAD);
    if (shown && failing_uri) {
      self->failure_to_show_ = {failing_uri, error->message};
    }
    return FALSE;
  }

  // Notes whether the main frame's next document answers a form; the site's
  // redirects keep what the navigation they redirect was.
  static gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 gpointer data) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
      WebKitNavigationAction* action =
          webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
      if (!webkit_navigation_action_is_redirect(action)) {
        const WebKitNavigationType navigation = webkit_navigation_action_get_navigation_type(action);
        static_cast<WebViewPort*>(data)->loading_form_answer_ = navigation == WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED ||
                                                                navigation == WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED;
      }
    }
    return FALSE;
  }

  // The answer the committed document came with, if any.
  static WebKitURIResponse* DocumentResponse(WebKitWebView* web_view) {
    WebKitWebResource* resource = webkit_web_view_get_main_resource(web_view);
    return resource ? webkit_web_resource_get_response(resource) : nullptr;
  }

  static bool IsErrorAnswer(WebKitURIResponse* response) {
    return response && webkit_uri_response_get_status_code(response) >= 400;
  }

  // The error status of the answer the committed document came with, if any.
  static std::string ErrorStatus(WebKitURIResponse* response) {
    return IsErrorAnswer(response) ? "HTTP " + std::to_string(webkit_uri_response_get_status_code(response)) : "";
  }

  // How long an error answer asked to be left alone.
  static std::optional<std::uint64_t> RetryAfterOf(WebKitURIResponse* response) {
    SoupMessageHeaders* headers = IsErrorAnswer(response) ? webkit_uri_response_get_http_headers(response) : nullptr;
    const char* value = headers ? soup_message_headers_get_one(headers, "Retry-After") : nullptr;
    return value ? ParseRetryAfter(value, std::time(nullptr)) : std::nullopt;
  }

  // Load events are the main frame's alone: what a frame inside the page does
  // never counts here.
  static void OnLoadChanged(WebKitWebView* web_view, WebKitLoadEvent event, gpointer data) {
    auto* self = static_cast<WebViewPort*>(data);
    if (event == WEBKIT_LOAD_COMMITTED) {
      const char* uri = webkit_web_view_get_uri(web_view);
      self->document_uri_ = uri ? uri : "";
      // The error page is shown at the address that failed.
      const auto [failed_uri, failure] = std::exchange(self->failure_to_show_, {});
      WebKitURIResponse* response = DocumentResponse(web_view);
      self->document_failure_ = failed_uri == self->document_uri_ && !failure.empty() ? failure : ErrorStatus(response);
      self->document_retry_after_ = RetryAfterOf(response);
      self->document_answers_form_ = std::exchange(self->loading_form_answer_, false);
    } else if (event == WEBKIT_LOAD_FINISHED) {
      if (std::exchange(self->skip_next_finish_, false)) {
        return;
      }
      // Reported from the event loop, so that no step runs inside WebKit's signal.
      self->completions_.CallAfter([self, url = self->LocationURL(), stops = self->stops_] {
        if (self->on_complete_ && self->stops_ == stops) {
          self->on_complete_(url);
        }
      });
    }
  }

  static constexpr const char* kAbandoned = "Pencere kapanıyor";

  WebKitHost* host_;
  WebKitWebView* web_view_;
  const char* world_;
  // Finished pages wait here for the event loop; those not yet reported go with the port.
  wxEvtHandler completions_;
  DocumentCompleteHandler on_complete_;
  bool navigated_ = false;
  bool abandoned_ = false;
  bool skip_next_finish_ = false;
  std::string document_uri_;
  // Why the committed document is not the page asked for (PageFailure), and the
  // reason a failed load gives its error page, until that page commits.
  std::string document_failure_;
  std::optional<std::uint64_t> document_retry_after_;
  bool document_answers_form_ = false;
  bool loading_form_answer_ = false;
  std::pair<std::string, std::string> failure_to_show_;  // address, reason
  std::uint64_t stops_ = 0;
};

}  // namespace

void PrepareBrowserEngine() { setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0); }

WebKitWebContext* ProgramWebContext() {
  static WebKitWebContext* const context = [] {
    // The certificate policy belongs to the data manager: ours, in its default folders.
    GObjectPtr<WebKitWebsiteDataManager> data(webkit_website_data_manager_new(nullptr));
    webkit_website_data_manager_set_tls_errors_policy(data.get(), WEBKIT_TLS_ERRORS_POLICY_FAIL);
    return webkit_web_context_new_with_website_data_manager(data.get());
  }();
  return context;
}

std::string BrowserEngineVersion() {
  return "WebKitGTK " + std::to_string(webkit_get_major_version()) + "." + std::to_string(webkit_get_minor_version()) +
         "." + std::to_string(webkit_get_micro_version());
}

namespace {

BrowserView MakeBrowser(wxWindow* parent, const char* world) {
  auto port = std::make_unique<WebViewPort>(parent, world);
  wxWindow* control = port->Control();
  return {std::move(port), control, {}};
}

}  // namespace

BrowserView MakeWebViewBrowser(wxWindow* parent) { return MakeBrowser(parent, kIsolatedWorld); }

BrowserView MakePageWorldWebViewBrowser(wxWindow* parent) { return MakeBrowser(parent, nullptr); }
