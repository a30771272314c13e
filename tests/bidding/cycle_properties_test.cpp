// The cycle's promises, checked after every event of random event sequences:
// clicks, ends of the wait and finished pages of a small model of the
// marketplace, some of them arriving while a step waits for a page. A failure
// prints the shortest sequence found; "expected page #N" is the Nth of the pages
// the armed step waits for (see ExpectedPages).

#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "browser/marketplace.h"
#include "tests/bidding/cycle_fixture.h"

namespace {

constexpr const char* kLimit = "150";

struct Page {
  const char* name;
  std::string url;
  std::set<std::string> ids;
  std::optional<std::string> text;
  // Its price is above the limit, or unclear: nothing is ever pressed on it.
  bool never_pressed = false;
  // Why the browser shows a page of its own instead (see PageFailure).
  std::string failure = {};
  // A product page, but not the one the user named: never bid on.
  bool other_listing = false;
};

std::string Product(const char* price) { return std::string("Antika saat\nEn Yüksek Teklif Sahibi: ") + price + " TL"; }

// The marketplace's pages, and pages that only look like them.
const std::vector<Page>& Pages() {
  static const std::vector<Page> pages = {
      {"login", kLogin, kLoginForm, ""},
      {"login over http", "http://pazar.example/login.php", kLoginForm, ""},
      {"login elsewhere", "https://evil.test/login.php", kLoginForm, ""},
      {"account", "https://pazar.example/hesabim.php", {}, "Hoş geldiniz"},
      {"product below", kProduct, {kPlaceBid}, Product("100,00")},
      {"product at", kProduct, {kPlaceBid}, Product("150,00")},
      {"product above", kProduct, {kPlaceBid}, Product("200,00"), true},
      {"product unclear",
       kProduct,
       {kPlaceBid},
       Product("100,00") + "\nBenzer: En Yüksek Teklif Sahibi: 300,00 TL",
       true},
      {"other listing", "https://pazar.example/urun.php?id=48214", {kPlaceBid}, Product("50,00"), false, "", true},
      {"product without marker", kProduct, {kPlaceBid}, "Fiyat: 100 TL"},
      {"product without bid control", kProduct, {}, Product("100,00")},
      {"product not opened", kProduct, {}, "", false, "HTTP 503"},
      {"login instead of product", kLogin + "?geri=urun.php", kLoginForm, ""},
      {"confirmation", "https://pazar.example/teklif_onay.php", {kPlaceBid}, "Onaylıyor musunuz?"},
      {"result", "https://pazar.example/teklif_sonuc.php", {}, "Teklifiniz alındı"},
      {"error", "https://pazar.example/hata.php", {}, "Hata"},
      {"bid not taken", "https://pazar.example/teklif.php", {}, "", false, "Connection reset"},
      {"logout", kLogout, {}, "Çıkış"},
  };
  return pages;
}

// The pages the cycle waits for in each step, so that random runs get deep into
// the cycle instead of stalling at the login page.
std::vector<std::size_t> ExpectedPages(Step step) {
  const auto named = [](std::initializer_list<std::string_view> names) {
    std::vector<std::size_t> indices;
    for (const std::string_view name : names) {
      const auto page = std::find_if(Pages().begin(), Pages().end(), [&](const Page& p) { return p.name == name; });
      indices.push_back(static_cast<std::size_t>(page - Pages().begin()));
    }
    return indices;
  };
  switch (step) {
    case Step::Login:
      return named({"login"});
    case Step::Adres:
      return named({"account"});
    case Step::Teklif:
      return named({"product below", "product at", "product above", "product unclear", "other listing",
                    "product without marker", "product without bid control", "product not opened",
                    "login instead of product"});
    case Step::Onay:
      return named({"confirmation", "bid not taken"});
    case Step::OnaySonu:
      return named({"result"});
    case Step::None:
      break;
  }
  return named({"product below", "logout"});
}

enum class Kind { Click, Tick, Deadline, Page, ExpectedPage };

struct Event {
  Kind kind = Kind::Click;
  // For Page, which page; for ExpectedPage, which of the expected ones.
  std::size_t page = 0;
  // Events that arrive while the next page call waits for its answer.
  std::vector<Event> during;
};

std::ostream& operator<<(std::ostream& out, const Event& event) {
  switch (event.kind) {
    case Kind::Click:
      out << "click";
      break;
    case Kind::Tick:
      out << "end of wait";
      break;
    case Kind::Deadline:
      out << "page deadline";
      break;
    case Kind::Page:
      out << "page '" << Pages()[event.page].name << "'";
      break;
    case Kind::ExpectedPage:
      out << "expected page #" << event.page;
      break;
  }
  if (!event.during.empty()) {
    out << " {during the next page call:";
    for (const Event& inner : event.during) {
      out << " " << inner << ";";
    }
    out << "}";
  }
  return out;
}

rc::Gen<Event> SimpleEvent() {
  // Any page as likely as any other, however small the case (inRange would favour
  // the first pages in small cases).
  std::vector<Event> pages;
  for (std::size_t page = 0; page < Pages().size(); ++page) {
    pages.push_back({Kind::Page, page, {}});
  }
  return rc::gen::weightedOneOf<Event>(
      {{1, rc::gen::just(Event{Kind::Click, 0, {}})},
       {2, rc::gen::just(Event{Kind::Tick, 0, {}})},
       {1, rc::gen::just(Event{Kind::Deadline, 0, {}})},
       {2, rc::gen::elementOf(pages)},
       {4,
        rc::gen::map(rc::gen::elementOf(std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}), [](std::size_t choice) {
          return Event{Kind::ExpectedPage, choice, {}};
        })}});
}

rc::Gen<Event> AnyEvent() {
  return rc::gen::weightedOneOf<Event>(
      {{3, SimpleEvent()},
       {1, rc::gen::map(
               rc::gen::pair(SimpleEvent(), rc::gen::resize(3, rc::gen::container<std::vector<Event>>(SimpleEvent()))),
               [](std::pair<Event, std::vector<Event>> pair) {
                 pair.first.during = std::move(pair.second);
                 return pair.first;
               })}});
}

// The cycle over a fake browser that shows the model's pages, with every broken
// promise written down as it happens.
class CycleModel : public CycleTest {
 public:
  void TestBody() override {}

  CycleModel() {
    Put(RunField::Limit, kLimit);
    browser->on_call = [this](const std::string& call) { Check(call); };
  }

  void Run(const Event& event) {
    if (!event.during.empty()) {
      browser->during_next_operation = [this, during = event.during] {
        inside_page_call_ = true;
        for (const Event& inner : during) {
          Run(inner);
        }
        inside_page_call_ = false;
      };
    }
    switch (event.kind) {
      case Kind::Click:
        ClickButton();
        break;
      case Kind::Tick:
        // The timer only ends a wait while it is on.
        ElapseWait();
        break;
      case Kind::Deadline:
        ElapseDeadline();
        break;
      case Kind::Page:
      case Kind::ExpectedPage: {
        // Like the real browser, it shows nothing before its first navigation.
        if (!navigated_) {
          break;
        }
        std::size_t index = event.page;
        if (event.kind == Kind::ExpectedPage) {
          const auto expected = ExpectedPages(cycle.ArmedStep());
          index = expected[event.page % expected.size()];
        }
        const Page& page = Pages()[index];
        shown_ = &page;
        step_at_page_ = cycle.ArmedStep();
        if (!IsLoginPage(page.url, kHost)) {
          credentials_unanswered_ = false;
        }
        if (page.failure.empty()) {
          browser->Complete(page.url, page.ids, page.text);
        } else {
          browser->Fail(page.url, page.failure);
        }
        break;
      }
    }
  }

  // What must hold between events.
  void CheckState() {
    if (cycle.Running()) {
      started_ = true;
      // A running cycle always waits for something that will come: its page
      // (within the deadline) or the end of the wait.
      if (!inside_page_call_ &&
          !(window.wait.enabled || (cycle.ArmedStep() != Step::None && window.deadline.enabled))) {
        broken.push_back("running, yet waiting for nothing: armed " +
                         std::to_string(static_cast<int>(cycle.ArmedStep())) + ", status '" + Status() + "'");
      }
    } else if (started_) {
      if (cycle.ArmedStep() != Step::None || window.wait.enabled || Caption() != "Başlat" ||
          (Status() != "Hazır" && Status() != "Fiyat limitine ulaşılmış!" &&
           Status() != "Login olunamadı: kullanıcı adı veya şifre kabul edilmedi" &&
           Status() != "Login olunamadı: login sayfası geri geldi")) {
        broken.push_back("stopped, yet armed " + std::to_string(static_cast<int>(cycle.ArmedStep())) + ", timer " +
                         (window.wait.enabled ? "on" : "off") + ", button '" + Caption() + "', status '" + Status() +
                         "'");
      }
    }
  }

  std::vector<std::string> broken;

 private:
  // What must hold at each call the cycle makes to the page.
  void Check(const std::string& call) {
    navigated_ = navigated_ || call.starts_with("Navigate ");
    if (inside_page_call_) {
      broken.push_back(call + " made by a step that ran inside another step's page call");
    }
    if (call == "Click form_place_bid") {
      if (!cycle.Running()) {
        broken.push_back("pressed while stopped");
      }
      if (shown_ && shown_->never_pressed) {
        broken.push_back("pressed on a page whose price is above the limit or unclear");
      }
      if (shown_ && shown_->other_listing && step_at_page_ == Step::Teklif) {
        broken.push_back("bid on a listing the user did not name");
      }
    }
    // Credentials the marketplace answered with its login page are not sent again
    // on it: only on a login page the cycle asks for anew, or in a new run.
    if (call == "Navigate " + kLogout || call == "Navigate " + kLogin) {
      credentials_unanswered_ = false;
    }
    if (call == "Submit user_login_form") {
      if (credentials_unanswered_) {
        broken.push_back("credentials sent again after the login page came back");
      }
      credentials_unanswered_ = true;
    }
    if (call.starts_with("SetValue ") && !IsMarketplaceHttps(browser->location, kHost)) {
      broken.push_back(call + " into " + browser->location);
    }
  }

  const Page* shown_ = nullptr;
  // The step armed when the page shown came.
  Step step_at_page_ = Step::None;
  bool inside_page_call_ = false;
  bool started_ = false;
  bool navigated_ = false;
  // Credentials were sent, and no page but the login page has come since.
  bool credentials_unanswered_ = false;
};

RC_GTEST_PROP(CycleProperties, NoEventOrderBreaksTheCyclesPromises, ()) {
  const auto events = *rc::gen::container<std::vector<Event>>(AnyEvent());
  CycleModel model;
  for (const Event& event : events) {
    model.Run(event);
    model.CheckState();
    if (!model.broken.empty()) {
      RC_FAIL("after " + ::testing::PrintToString(event) + ": " + model.broken.front());
    }
  }
}

}  // namespace
