#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "browser/browser_port.h"

// The answer of a page call (page_scripts.h) as an engine hands it back in JSON
// text: one object whose members are true, false, null or strings, among them
// `ok`, a boolean. The text comes from the page's world and is read as hostile:
// anything else (another type, a nested value, a member named twice, a bad
// escape or lone surrogate, text that is not UTF-8, anything after the object)
// throws PageError saying what was wrong, before any member is used.
class ScriptAnswer {
 public:
  [[nodiscard]] static ScriptAnswer Parse(std::string_view json);

  // Whether the call succeeded: the member `ok`.
  [[nodiscard]] bool Ok() const { return ok_; }
  // The member `name` as a string, or nothing when it is null or missing.
  // Throws PageError when it is a boolean.
  [[nodiscard]] std::optional<std::string> String(std::string_view name) const;

 private:
  // A member's value: a string, or (for true, false and null) nothing and the word.
  struct Value {
    std::optional<std::string> text;
    std::string_view literal;
  };

  bool ok_ = false;
  std::map<std::string, Value, std::less<>> members_;
};

// What the page calls' answers mean, the same for every port. Each throws
// PageError with the page's `error` (or a reason of its own) when `ok` is false.
[[nodiscard]] PressResult PressResultOf(const ScriptAnswer& answer);
// Whether the form was sent (SubmitFormTo).
[[nodiscard]] bool FormSentOf(const ScriptAnswer& answer);
// The form's address, if the page has the form (FormActionURL).
[[nodiscard]] std::optional<std::string> FormActionOf(const ScriptAnswer& answer);
// The page's text, if it has a body (ReadPageText).
[[nodiscard]] std::optional<BrowserPort::PageText> PageTextOf(const ScriptAnswer& answer);
// SetElementValue's answer: nothing to read but whether it worked.
void CheckSucceeded(const ScriptAnswer& answer);
