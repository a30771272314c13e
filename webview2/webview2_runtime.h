#pragma once

#include <windows.h>

#include <WebView2.h>

#include <optional>
#include <string>

// WebView2Loader.dll, from the program's own folder and nowhere else: it finds
// the installed WebView2 runtime and starts its browser processes.
class WebView2Runtime {
 public:
  // The loader of this process, loaded on first use; nothing when the DLL or one
  // of its functions is missing.
  [[nodiscard]] static const WebView2Runtime* Loader();

  // The installed runtime's version ("120.0.2210.91"); nothing when there is none
  // (as under Wine).
  [[nodiscard]] std::optional<std::string> InstalledVersion() const;

  // Starts the runtime's browser with its data in `user_data_folder`;
  // `handler` is told the environment, or why there is none.
  HRESULT CreateEnvironment(const std::wstring& user_data_folder,
                            ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* handler) const;

 private:
  using CreateFunction = HRESULT(STDAPICALLTYPE*)(PCWSTR, PCWSTR, ICoreWebView2EnvironmentOptions*,
                                                  ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler*);
  using VersionFunction = HRESULT(STDAPICALLTYPE*)(PCWSTR, LPWSTR*);

  WebView2Runtime(CreateFunction create, VersionFunction version) : create_(create), version_(version) {}

  CreateFunction create_;
  VersionFunction version_;
};
