#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "browser/press_rule.h"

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
  // Why a page call failed when the page it was made for gave way to another.
  static constexpr std::string_view kPageChanged = "Sayfa üzerinde çalışılırken değişti";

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
  // The window is going: a page call waiting for its answer gives up at once, and
  // from now on the page calls throw PageError and the loading calls do nothing.
  virtual void Abandon() = 0;

  // Address of the current top-level document; empty before the first navigation.
  [[nodiscard]] virtual std::string LocationURL() = 0;

  // Why the current top-level document is not a page the site served: the engine's
  // reason when loading it failed (the engine then shows an error page of its
  // own), or "HTTP 503" and the like when the site answered with an error status.
  // Empty for a page served as asked, and before the first navigation.
  [[nodiscard]] virtual std::string PageFailure() = 0;
  // True when the current top-level document is the answer to a form a page
  // submitted (after any redirects of the site's): not a page a script or the user
  // went to, nor one loaded by Navigate or Refresh.
  [[nodiscard]] virtual bool AnswersAForm() = 0;
  // The seconds the site asked a client to wait before asking again, when it
  // answered the current top-level document with an error status and a valid
  // Retry-After header (ParseRetryAfter); nothing otherwise.
  [[nodiscard]] virtual std::optional<std::uint64_t> RetryAfter() = 0;

  // These throw PageError when there is no document, the page has no element with
  // that id, or the page fails the operation.
  virtual void SetElementValue(std::string_view id, const std::string& value) = 0;
  // Presses the submit control with that id when the press rule lets it, decided
  // in the same call (press_rule.h). Throws PageError when the page cannot be read.
  [[nodiscard]] virtual PressResult PressSubmitControl(std::string_view id, const PressGuard& guard) = 0;
  // Submits the form with that id, but only when it would send to the origin
  // (scheme, host and port) of `destination`: checked in the same call as the
  // submission, so that the page cannot move the form's target in between. False,
  // with nothing sent, when it would send elsewhere; also throws PageError when
  // the element is not a form.
  [[nodiscard]] virtual bool SubmitFormTo(std::string_view id, std::string_view destination) = 0;

  // Where the form with that id submits to (an absolute address), or nothing when
  // the page has no form with that id. Throws PageError when the page cannot be
  // read.
  [[nodiscard]] virtual std::optional<std::string> FormActionURL(std::string_view id) = 0;

  // A page's text read twice, each text as the document has it (a style sheet's
  // text-transform changes neither); the contents of scripts, style sheets,
  // templates, noscript and comments are in neither. Both end where the first
  // element with the bid control's id (element::kPlaceBid) begins, when the page
  // has one.
  struct PageText {
    // The text of what is rendered and visible, in document order, with source
    // white space collapsed as the page shows it and a line break where the page
    // starts a new line (another block, a <br>).
    std::string shown;
    // All the document's text, hidden parts included, as its source has it.
    std::string whole;
    // What tells the document read from another, the same page loaded again
    // included (PressGuard::document_mark).
    std::string mark;
    // How long the reading took in the page, by the page's clock, in milliseconds:
    // its own cost, without the wait for the engine to get to it.
    double took_ms = 0;
  };
  // The page's text, or nothing when there is no document or it has no body.
  // Throws PageError when the page cannot be read.
  [[nodiscard]] virtual std::optional<PageText> ReadPageText() = 0;
};
