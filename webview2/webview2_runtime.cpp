#include "webview2/webview2_runtime.h"

#include "core/wide_text.h"

namespace {

// A function of the loader under its exported name, with its declared type.
template <typename Function>
Function Exported(HMODULE module, const char* name) {
  // GetProcAddress hands every export back as one generic function type.
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

const WebView2Runtime* WebView2Runtime::Loader() {
  static const std::optional<WebView2Runtime> loader = []() -> std::optional<WebView2Runtime> {
    // Kept loaded until the program ends: the engine calls into it at any time.
    HMODULE module = LoadLibraryExW(L"WebView2Loader.dll", nullptr, LOAD_LIBRARY_SEARCH_APPLICATION_DIR);
    if (!module) {
      return std::nullopt;
    }
    const auto create = Exported<CreateFunction>(module, "CreateCoreWebView2EnvironmentWithOptions");
    const auto version = Exported<VersionFunction>(module, "GetAvailableCoreWebView2BrowserVersionString");
    if (!create || !version) {
      return std::nullopt;
    }
    return WebView2Runtime(create, version);
  }();
  return loader ? &*loader : nullptr;
}

std::optional<std::string> WebView2Runtime::InstalledVersion() const {
  LPWSTR version = nullptr;
  const HRESULT found = version_(nullptr, &version);
  std::string text = SUCCEEDED(found) && version ? Utf8Text(version) : "";
  CoTaskMemFree(version);
  if (text.empty()) {
    return std::nullopt;
  }
  return text;
}

HRESULT WebView2Runtime::CreateEnvironment(const std::wstring& user_data_folder,
                                           ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* handler) const {
  return create_(nullptr, user_data_folder.c_str(), nullptr, handler);
}
