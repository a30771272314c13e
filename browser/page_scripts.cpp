#include "browser/page_scripts.h"

#include "browser/browser_port.h"
#include "browser/script_literal.h"

namespace {

std::string Guarded(std::string_view expected_url, std::string_view body) {
  std::string script = "(function () {\n  try {\n    if (new URL(";
  script.append(ScriptStringLiteral(expected_url));
  script.append(").origin !== window.location.origin)\n      throw new Error(");
  script.append(ScriptStringLiteral(BrowserPort::kPageChanged));
  script.append(");\n");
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
         "    if (!element) throw new Error('Sayfada \"' + " + id_literal + " + '\" kimlikli öğe yok');\n";
}

// What tells one document from another: its time origin, fixed when its loading
// began; the same page loaded again has another.
constexpr std::string_view kDocumentMark = "String(performance.timeOrigin)";

// The press rule (press_rule.h), given `page`, `mark` (and the document's, `current`),
// `id` and `destination`.
constexpr std::string_view kPressRule = R"(    function outcome(name, detail) {
      return {ok: true, text: name, detail: detail === undefined ? null : String(detail)};
    }
    if (window.location.href.split('#')[0] !== page.split('#')[0] || (mark !== '' && current !== mark))
      return outcome('page-changed');
    var found = Array.prototype.filter.call(document.querySelectorAll('[id]'),
      function (e) { return e.getAttribute('id') === id; });
    if (found.length === 0) return outcome('missing');
    if (found.length > 1) return outcome('several', found.length);
    var element = found[0];
    var control = element instanceof HTMLButtonElement || element instanceof HTMLInputElement ? element :
      element.closest('button');
    var submits = control instanceof HTMLButtonElement ? control.type === 'submit' :
      control instanceof HTMLInputElement && (control.type === 'submit' || control.type === 'image');
    if (!submits)
      return outcome('not-a-submit-control', element.localName + (element.type ? ' ' + element.type : ''));
    var form = control.form;
    if (!form || !form.contains(control)) return outcome('outside-its-form');
    for (var i = 0; i < form.elements.length; i++)
      if (!form.contains(form.elements[i])) return outcome('outside-its-form');
    var formAction = control.getAttribute('formaction');
    var action = formAction !== null && formAction !== '' ? control.formAction :
      Object.getOwnPropertyDescriptor(HTMLFormElement.prototype, 'action').get.call(form);
    if (new URL(action).origin !== new URL(destination).origin) return outcome('submits-elsewhere', action);
    control.click();
    return outcome('pressed');
)";

// Declares `action`, where the form `element` submits to, read through the form
// type so that a field named "action" cannot stand in for it.
constexpr std::string_view kReadFormAction =
    "    var action = Object.getOwnPropertyDescriptor(HTMLFormElement.prototype, 'action').get.call(element);\n";

}  // namespace

const std::string& DocumentStartScript() {
  static const std::string script;
  return script;
}

std::string SetValueScript(std::string_view expected_url, std::string_view id, std::string_view value) {
  return Guarded(expected_url, FindElement(id) + "    element.value = " + ScriptStringLiteral(value) +
                                   ";\n    return {ok: true, text: null};\n");
}

std::string PressScript(std::string_view expected_url, std::string_view id, const PressGuard& guard) {
  const std::string values = "    var page = " + ScriptStringLiteral(guard.page) +
                             ", mark = " + ScriptStringLiteral(guard.document_mark) +
                             ", current = " + std::string(kDocumentMark) + ", id = " + ScriptStringLiteral(id) +
                             ", destination = " + ScriptStringLiteral(guard.destination) + ";\n";
  return Guarded(expected_url, values + std::string(kPressRule));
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
  body += "    if (!(element instanceof HTMLFormElement)) throw new Error('\"' + " + ScriptStringLiteral(id) +
          " + '\" kimlikli öğe bir form değil');\n";
  body += kReadFormAction;
  body += "    if (new URL(action).origin !== new URL(" + ScriptStringLiteral(destination) +
          ").origin) return {ok: true, text: 'elsewhere'};\n";
  body += "    HTMLFormElement.prototype.submit.call(element);\n";
  body += "    return {ok: true, text: 'sent'};\n";
  return Guarded(expected_url, body);
}

std::string PageTextScript(std::string_view expected_url, std::string_view control_id) {
  // Both readings take each text as the document has it: a style sheet's
  // text-transform changes neither, and what is not the page's text (scripts,
  // style sheets, templates, noscript, comments) is in neither. A text is shown
  // when its element is rendered and visible; a shown text in another block, or
  // after a line break, starts a new line, as the page shows it.
  // Both end at the control: what follows it (other listings, a seller's text
  // below it) is not about the price it bids on.
  std::string body = "    var started = performance.now(), control = " + ScriptStringLiteral(control_id) + ";\n";
  body += "    var mark = " + std::string(kDocumentMark) + ";\n";
  return Guarded(expected_url, body + R"(    if (!(document instanceof HTMLDocument))
      throw new Error('Sayfa bir HTML belgesi değil');
    if (!document.body) return {ok: true, text: null};
    var unread = {script: true, style: true, template: true, noscript: true};
    var walker = document.createTreeWalker(document.documentElement, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT,
      function (node) {
        return node.nodeType === Node.ELEMENT_NODE && unread[node.localName] === true ?
          NodeFilter.FILTER_REJECT : NodeFilter.FILTER_ACCEPT;
      });
    var blocks = new Map();
    function blockOf(element) {
      var chain = [], found = null;
      for (; element; element = element.parentElement) {
        if (blocks.has(element)) { found = blocks.get(element); break; }
        chain.push(element);
        if (!/^(inline|contents|ruby)/.test(getComputedStyle(element).display)) { found = element; break; }
      }
      chain.forEach(function (e) { blocks.set(e, found); });
      return found;
    }
    // Visible, judged on the nearest element that has a box of its own (one with
    // display: contents has none; its text is laid out in its parent's).
    function isShown(element) {
      while (element.parentElement && getComputedStyle(element).display === 'contents') element = element.parentElement;
      return getComputedStyle(element).visibility === 'visible' &&
        (typeof element.checkVisibility !== 'function' ||
         element.checkVisibility({opacityProperty: true, visibilityProperty: true}));
    }
    var range = document.createRange();
    var shown = '', whole = '', lastBlock = null, lineBreak = false;
    for (var node = walker.nextNode(); node; node = walker.nextNode()) {
      if (node.nodeType === Node.ELEMENT_NODE) {
        if (node.getAttribute('id') === control) break;
        if (node.localName === 'br' && isShown(node)) lineBreak = true;
        continue;
      }
      whole += node.data;
      var parent = node.parentElement;
      if (!parent || !isShown(parent)) continue;
      // White space the page collapses away has no box; other text counts even
      // where the engine has not laid it out yet (content-visibility: auto).
      if (!/[^ \t\n\r\f]/.test(node.data)) {
        range.selectNodeContents(node);
        if (range.getClientRects().length === 0) continue;
      }
      var block = blockOf(parent);
      if (block !== lastBlock || lineBreak) shown += '\n';
      lastBlock = block;
      lineBreak = false;
      var space = getComputedStyle(parent).whiteSpace;
      shown += /^(pre|pre-wrap|break-spaces)$/.test(space) ? node.data :
        space === 'pre-line' ? node.data.replace(/[ \t\r\f]+/g, ' ') : node.data.replace(/[ \t\n\r\f]+/g, ' ');
    }
    // Runs of spaces across texts are one, as the page shows them.
    shown = shown.replace(/ +/g, ' ');
    return {ok: true, text: shown.replace(/ *\n[ \n]*/g, '\n').replace(/^\n|\n$/g, ''), whole: whole,
            mark: mark, took: String(performance.now() - started)};
)");
}
