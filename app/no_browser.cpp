/*
 * Builds the view used when no browser engine is at hand: a white panel with a centred message,
 * paired with a port that fulfils BrowserPort without a page. Navigation calls do nothing and
 * queries about the page answer empty, while calls that would act on a form throw PageError.
 * MakeNoBrowser hands over both, together with the reason a run is refused.
 */
#include "app/no_browser.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/toolkit_text.h"
#include "core/errors.h"

namespace {

constexpr std::string_view kNoPages = "Bu bilgisayarda pazar yerinin sayfaları açılamıyor.";

// Nothing is ever loaded: the window refuses a run before the cycle would ask.
class NoBrowserPort final : public BrowserPort {
 public:
  void Navigate(const std::string&) override {}
  void Stop() override {}
  void Refresh() override {}
  void SetOnDocumentComplete(DocumentCompleteHandler) override {}
  void Abandon() override {}
  std::string LocationURL() override { return {}; }
  std::string PageFailure() override { return {}; }
  bool AnswersAForm() override { return false; }
  std::optional<std::uint64_t> RetryAfter() override { return std::nullopt; }
  void SetElementValue(std::string_view, const std::string&) override { throw NoPage(); }
  PressResult PressSubmitControl(std::string_view, const PressGuard&) override { throw NoPage(); }
  bool SubmitFormTo(std::string_view, std::string_view) override { throw NoPage(); }
  std::optional<std::string> FormActionURL(std::string_view) override { throw NoPage(); }
  std::optional<PageText> ReadPageText() override { return std::nullopt; }

 private:
  // Returns the exception instead of throwing it, so that each caller's own `throw` ends its body
  // and no dummy return value is needed.
  static PageError NoPage() { return PageError(std::string(kNoPages)); }
};

}  // namespace

BrowserView MakeNoBrowser(wxWindow* parent, std::string why) {
  // A plain new, because wxWidgets parents delete their child windows; the panel goes with
  // `parent`.
  auto* control = new wxPanel(parent);
  control->SetBackgroundColour(*wxWHITE);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  // The equal spacers above and below the text centre it vertically at any window size; Center()
  // does so across.
  sizer->AddStretchSpacer();
  sizer->Add(new wxStaticText(control, wxID_ANY, Utf8(kNoPages)), wxSizerFlags().Center());
  sizer->AddStretchSpacer();
  control->SetSizer(sizer);
  return {std::make_unique<NoBrowserPort>(), control, std::move(why)};
}
