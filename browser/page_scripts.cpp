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

}  // namespace

std::string ElementScript(std::string_view expected_url, std::string_view id, ElementAction action,
                          std::string_view value) {
  const std::string id_literal = ScriptStringLiteral(id);
  std::string body = "    var element = document.getElementById(" + id_literal + ");\n";
  body += "    if (!element) throw new Error('No element with id \"' + " + id_literal + " + '\" on the page');\n";
  switch (action) {
    case ElementAction::SetValue:
      body += "    element.value = " + ScriptStringLiteral(value) + ";\n";
      break;
    case ElementAction::Submit:
      body += "    element.submit();\n";
      break;
    case ElementAction::Click:
      body += "    element.click();\n";
      break;
  }
  body += "    return {ok: true, text: null};\n";
  return Guarded(expected_url, body);
}

std::string FormActionScript(std::string_view expected_url, std::string_view id) {
  return Guarded(expected_url, "    var element = document.getElementById(" + ScriptStringLiteral(id) +
                                   ");\n"
                                   "    if (!(element instanceof HTMLFormElement)) return {ok: true, text: null};\n"
                                   "    var action = Object.getOwnPropertyDescriptor(HTMLFormElement.prototype, "
                                   "'action').get;\n"
                                   "    return {ok: true, text: String(action.call(element))};\n");
}

std::string RootTextScript(std::string_view expected_url) {
  return Guarded(expected_url,
                 "    if (!(document instanceof HTMLDocument))\n"
                 "      throw new Error('The page is not an HTML document');\n"
                 "    var root = document.body;\n"
                 "    if (!root) return {ok: true, text: null};\n"
                 "    while (root.parentElement) root = root.parentElement;\n"
                 "    if (typeof root.outerText !== 'string')\n"
                 "      throw new Error('The page is not an HTML document');\n"
                 "    return {ok: true, text: root.outerText};\n");
}
