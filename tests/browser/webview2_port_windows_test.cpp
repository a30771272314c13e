// The WebView2 port over the real engine, on pages of the test's own (local files,
// and an address nobody answers). Needs the WebView2 runtime, which Wine has
// not: labelled engine, run on a Windows machine (ctest -L engine).

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/errors.h"
#include "harness/event_pump.h"
#include "harness/temporary_folder.h"
#include "tests/window/wx_test_app.h"
#include "webview2/webview2_port.h"

namespace {

using namespace std::chrono_literals;

// The engine's first start makes its data folder: slow on a busy machine.
constexpr auto kPatience = 60s;

// Each test has its own frame and engine view, and completed collects the addresses the port
// reports as finished. Reports arrive while the event loop is pumped: PumpUntil waits for one that
// must come, PumpFor leaves time for one that must not.
class WebView2PortTest : public testing::Test {
 protected:
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "test", wxDefaultPosition, wxSize(800, 600));
    auto view = MakeWebView2Browser(frame);
    // A failure here skips the test body but not TearDown, which copes with a port that was never
    // set.
    ASSERT_TRUE(view) << BrowserEngineVersion();
    port = std::move(view->port);
    frame->Show();
    port->SetOnDocumentComplete([this](const std::string& url) { completed.push_back(url); });
  }

  void TearDown() override {
    // The port goes before the frame its view was made in. Destroy may leave the frame's deletion
    // to the event loop, hence the pumping after it.
    port.reset();
    frame->Destroy();
    PumpFor(20ms);
  }

  // A page of the test's, by its file address.
  std::string Page(const std::string& name, const std::string& html) {
    const std::filesystem::path file = std::filesystem::path(pages.Path()) / name;
    // The temporary stream closes at the end of this statement, so the page is fully written
    // before its address is returned.
    std::ofstream(file, std::ios::binary) << html;
    return "file:///" + std::filesystem::absolute(file).generic_string();
  }

  // Loads a page and waits until it has been reported.
  void Load(const std::string& url) {
    // Counted before navigating, so that a report arriving during the call is not missed.
    const std::size_t before = completed.size();
    port->Navigate(url);
    ASSERT_TRUE(PumpUntil([&] { return completed.size() > before; }, kPatience)) << url;
  }

  TemporaryFolder pages;
  wxFrame* frame = nullptr;
  std::unique_ptr<BrowserPort> port;
  std::vector<std::string> completed;
};

TEST_F(WebView2PortTest, ReportsEachFinishedPageOnceAndNothingBeforeTheFirstNavigation) {
  PumpFor(500ms);
  EXPECT_TRUE(completed.empty());
  EXPECT_EQ(port->LocationURL(), "");
  EXPECT_FALSE(port->ReadPageText().has_value());
  EXPECT_THROW((void)port->PressSubmitControl("x", {}), PageError);

  const std::string page = Page("giris.html", "<html><body><p>Hoş geldiniz</p></body></html>");
  Load(page);
  // Load returns at the first report; a second one would show up in this time.
  PumpFor(300ms);
  EXPECT_EQ(completed, std::vector<std::string>{page});
  EXPECT_EQ(port->LocationURL(), page);
  EXPECT_EQ(port->PageFailure(), "");
  EXPECT_FALSE(port->AnswersAForm());
  const auto text = port->ReadPageText();
  ASSERT_TRUE(text);
  EXPECT_EQ(text->shown, "Hoş geldiniz");
}

TEST_F(WebView2PortTest, PageCallsReachTheCommittedDocument) {
  const std::string page = Page("form.html",
                                "<html><body><form id='f' action='teklif.php' method='post'>"
                                "<input id='x' name='x'><input type='submit' id='gonder'></form></body></html>");
  Load(page);
  port->SetElementValue("x", "125,50");
  const auto action = port->FormActionURL("f");
  ASSERT_TRUE(action);
  EXPECT_EQ(*action, page.substr(0, page.rfind('/') + 1) + "teklif.php");
  // A missing form is an empty answer, while a missing element to fill is an error.
  EXPECT_EQ(port->FormActionURL("yok"), std::nullopt);
  EXPECT_THROW(port->SetElementValue("yok", "1"), PageError);
}

TEST_F(WebView2PortTest, RefreshLoadsTheCommittedAddressAgain) {
  const std::string page = Page("urun.html", "<html><body>Ürün</body></html>");
  Load(page);
  // The address stays the same, so only the count can show that a new load finished.
  const std::size_t before = completed.size();
  port->Refresh();
  ASSERT_TRUE(PumpUntil([&] { return completed.size() > before; }, kPatience));
  EXPECT_EQ(completed.back(), page);
}

TEST_F(WebView2PortTest, APageThatCannotBeReachedIsReportedOnceWithTheEnginesReason) {
  const std::string nobody = "http://127.0.0.1:9/login.php";
  // Load also succeeds for a page that fails, because the failure is reported as a completed
  // document.
  Load(nobody);
  PumpFor(300ms);
  EXPECT_EQ(completed, std::vector<std::string>{nobody});
  EXPECT_EQ(port->LocationURL(), nobody);
  EXPECT_NE(port->PageFailure(), "");
  // No server answered, so there is no header to read a delay from.
  EXPECT_EQ(port->RetryAfter(), std::nullopt);
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // The tests pump events, so they run inside the toolkit's event loop and need this main.
  return RunAllTestsInTheEventLoop(argc, argv);
}
