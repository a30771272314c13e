#include "browser/page_scripts.h"

#include "browser/script_literal.h"

namespace {

std::string Guarded(std::string_view expected_url, std::string_view body) {
  std::string script = "(function () {\n  try {\n    if (new URL(";
  script.append(ScriptStringLiteral(expected_url));
  script.append(
      ").origin !== window.location.origin)\n"
      "      throw new Error('The page changed while it was being worked on');\n");
  script.append(body);
  script.append(
      "  } catch (e) {\n"
      "    return {ok: false, error: String(e && e.message !== undefined ? e.message : e)};\n"
      "  }\n"
      "})()");
  return script;
}

// Declares `element`, the element with that id, failing when there is none.
std::string FindElement(std::string_view id) {
  const std::string id_literal = ScriptStringLiteral(id);
  return "    var element = document.getElementById(" + id_literal + ");\n" +
         "    if (!element) throw new Error('No element with id \"' + " + id_literal + " + '\" on the page');\n";
}

// Declares `action`, where the form `element` submits to, read through the form
// type so that a field named "action" cannot stand in for it.
constexpr std::string_view kReadFormAction =
    "    var action = Object.getOwnPropertyDescriptor(HTMLFormElement.prototype, 'action').get.call(element);\n";

}  // namespace

std::string ElementScript(std::string_view expected_url, std::string_view id, ElementAction action,
                          std::string_view value) {
  std::string body = FindElement(id);
  switch (action) {
    case ElementAction::SetValue:
      body += "    element.value = " + ScriptStringLiteral(value) + ";\n";
      break;
    case ElementAction::Click:
      body += "    element.click();\n";
      break;
  }
  body += "    return {ok: true, text: null};\n";
  return Guarded(expected_url, body);
}

std::string FormActionScript(std::string_view expected_url, std::string_view id) {
  std::string body = "    var element = document.getElementById(" + ScriptStringLiteral(id) + ");\n";
  body += "    if (!(element instanceof HTMLFormElement)) return {ok: true, text: null};\n";
  body += kReadFormAction;
  body += "    return {ok: true, text: String(action)};\n";
  return Guarded(expected_url, body);
}

std::string SubmitFormScript(std::string_view expected_url, std::string_view id, std::string_view destination) {
  std::string body = FindElement(id);
  body += "    if (!(element instanceof HTMLFormElement)) throw new Error('The element with id \"' + " +
          ScriptStringLiteral(id) + " + '\" is not a form');\n";
  body += kReadFormAction;
  body += "    if (new URL(action).origin !== new URL(" + ScriptStringLiteral(destination) +
          ").origin) return {ok: true, text: 'elsewhere'};\n";
  body += "    HTMLFormElement.prototype.submit.call(element);\n";
  body += "    return {ok: true, text: 'sent'};\n";
  return Guarded(expected_url, body);
}

std::string PageTextScript(std::string_view expected_url) {
  return Guarded(expected_url,
                 "    if (!(document instanceof HTMLDocument))\n"
                 "      throw new Error('The page is not an HTML document');\n"
                 "    var root = document.body;\n"
                 "    if (!root) return {ok: true, text: null};\n"
                 "    while (root.parentElement) root = root.parentElement;\n"
                 "    if (typeof root.outerText !== 'string')\n"
                 "      throw new Error('The page is not an HTML document');\n"
                 "    return {ok: true, text: root.outerText, whole: document.documentElement.textContent};\n");
}
