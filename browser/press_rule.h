#pragma once

#include <optional>
#include <string>
#include <string_view>

// The press rule: when the cycle may press the control that places a bid (on the
// product page) or confirms it (on the confirmation page). A seller writes part of
// the product page; what it writes must never steer a press to another listing,
// to another site, or into nothing.
//
// The page call that presses decides, in the same call, so that no page can change
// in between. The outcomes, in the order they are decided:
//   PageChanged        the page is no longer the document the cycle checked (its
//                      address without the fragment differs, or it is not the
//                      document whose price was read): nothing is pressed;
//   Missing            no element carries the id (an auction not open, or over);
//   Several            more than one element carries it: which one is the
//                      marketplace's cannot be told;
//   NotASubmitControl  the element is not a control that submits a form, nor
//                      inside one (a link, a type=button button, a text);
//   OutsideItsForm     the control has no form, stands outside the form it
//                      submits (form="…"), or a field outside that form is
//                      associated with it: markup elsewhere on the page would
//                      decide what is sent;
//   SubmitsElsewhere   the submission (the control's formaction, or its form's
//                      action) goes to another origin than the marketplace's https
//                      one;
//   Pressed            otherwise: the control was pressed.
//
// What the rule cannot see: a seller's complete form for another listing, posting
// to the marketplace, on a page that has no control of its own (markup of the
// seller's that swallows the real one). The price read before it, and the
// confirmation page's own check, are the guards there.
enum class PressOutcome {
  PageChanged,
  Missing,
  Several,
  NotASubmitControl,
  OutsideItsForm,
  SubmitsElsewhere,
  Pressed,
};

struct PressResult {
  PressOutcome outcome = PressOutcome::Missing;
  // Several: how many; NotASubmitControl: the element's tag (and type);
  // SubmitsElsewhere: where it would submit to.
  std::string detail;

  friend bool operator==(const PressResult&, const PressResult&) = default;
};

// What the page must be, and where its control may submit to.
struct PressGuard {
  // The address the cycle checked: the page's, without the fragment, must be it.
  std::string page;
  // An address of the origin the submission must go to.
  std::string destination;
  // The document read for the price (PageText::mark), when one was read: the
  // press is only on that very document.
  std::string document_mark;
};

// The outcome the page script names ("pressed", "several", …); nothing for a name
// that is none of them.
[[nodiscard]] std::optional<PressOutcome> PressOutcomeNamed(std::string_view name);
