#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/weakref.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "browser/browser_view.h"
#include "harness/certificate_trust.h"
#include "harness/event_pump.h"
#include "harness/marketplace_server.h"

// A browser adapter over the real engine in a window of its own, made by `make`,
// against the simulated marketplace.
class WebViewPortFixture : public testing::Test {
 protected:
  explicit WebViewPortFixture(BrowserView (*make)(wxWindow*)) : make_(make) {}

  void SetUp() override {
    TrustCertificateForLocalhost(server.CertificateFile());
    frame = new wxFrame(nullptr, wxID_ANY, "test", wxDefaultPosition, wxSize(800, 600));
    port = make_(frame).port;
    frame->Show();
    port->SetOnDocumentComplete([this](const std::string& url) { completed.push_back(url); });
  }

  void TearDown() override {
    port.reset();
    const wxWeakRef<wxFrame> going(frame);
    frame->Destroy();
    // The toolkit deletes it when it next idles.
    ASSERT_TRUE(PumpUntil(
        [&] {
          wxTheApp->ProcessIdle();
          return !going;
        },
        std::chrono::seconds(10)));
  }

  std::string Url(const std::string& path) const { return "https://" + server.Host() + path; }

  // Loads a page and waits until it has been reported.
  void Load(const std::string& url) {
    const std::size_t before = completed.size();
    port->Navigate(url);
    ASSERT_TRUE(PumpUntil([&] { return completed.size() > before; }, std::chrono::seconds(10))) << url;
  }

  MarketplaceServer server;
  wxFrame* frame = nullptr;
  std::unique_ptr<BrowserPort> port;
  std::vector<std::string> completed;

 private:
  BrowserView (*make_)(wxWindow*);
};
