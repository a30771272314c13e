#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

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
