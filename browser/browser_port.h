#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Everything the bidding cycle does to the marketplace's pages. Texts are UTF-8.
//
// The event loop turns during a page call. The element and text calls wait for
// the page's answer, and while they wait the toolkit goes on delivering events:
// timer ticks, clicks, finished pages (reported through the handler below) and
// window closing. A caller must be ready for any of them to arrive before the call
// returns; the main window holds them back and runs them once the step that made
// the call has ended. The loading calls (Navigate, Stop, Refresh) only start or
// cancel loading and return at once.
class BrowserPort {
 public:
  // Told the address of each finished top-level document (error pages included).
  // It is called from the event loop, never from inside another call to the port.
  using DocumentCompleteHandler = std::function<void(const std::string& url)>;

  BrowserPort() = default;
  BrowserPort(const BrowserPort&) = delete;
  BrowserPort& operator=(const BrowserPort&) = delete;
  virtual ~BrowserPort() = default;

  virtual void Navigate(const std::string& url) = 0;
  // Cancels pending loading.
  virtual void Stop() = 0;
  // Reloads the current page. A page that came from a form submission is fetched
  // again as a fresh GET: a reload must never send a form a second time.
  virtual void Refresh() = 0;
  virtual void SetOnDocumentComplete(DocumentCompleteHandler handler) = 0;

  // Address of the current top-level document; empty before the first navigation.
  [[nodiscard]] virtual std::string LocationURL() = 0;

  // These throw PageError when there is no document, the page has no element with
  // that id, or the page fails the operation.
  virtual void SetElementValue(std::string_view id, const std::string& value) = 0;
  virtual void SubmitElement(std::string_view id) = 0;
  virtual void ClickElement(std::string_view id) = 0;

  // Where the form with that id submits to (an absolute address), or nothing when
  // the page has no form with that id. Throws PageError when the page cannot be
  // read.
  [[nodiscard]] virtual std::optional<std::string> FormActionURL(std::string_view id) = 0;

  // The text of the topmost element above the document's body, or nothing when
  // there is no document or it has no body. Throws PageError when the page cannot
  // be read.
  [[nodiscard]] virtual std::optional<std::string> RootOuterText() = 0;
};
