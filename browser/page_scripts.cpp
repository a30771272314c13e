/*
 * Builds, as text, the JavaScript that a browser runs on a page: one start script that keeps
 * captured built-in functions under a random property of window, and short calls that look that
 * property up and run one function kept there. ApiName ties the two halves together, so both must
 * come from the same run of the program. In the page each call goes through guarded, which
 * compares origins before anything else and turns whatever is thrown into an answer with ok false.
 * The answers hold only strings, booleans and null, the kinds of value ScriptAnswer::Parse reads.
 */
#include "browser/page_scripts.h"

#include <array>
#include <initializer_list>
#include <random>

#include "browser/browser_port.h"
#include "browser/script_literal.h"

namespace {

// The property of `window` the start script keeps its functions under: made anew
// by each run of the program, so that no page can know it in advance.
const std::string& ApiName() {
  // A local static is initialised once, even when threads race to the first call.
  // DocumentStartScript and Call must see the same name: with a second one, the calls would look
  // up a property that no start script had defined.
  static const std::string name = [] {
    constexpr std::array<char, 16> kHex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                           '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    std::random_device random;
    std::string made = "velmora";
    // Sixteen rounds of one byte each give 32 hexadecimal digits, 128 bits drawn from the random
    // device, after the fixed prefix.
    for (int i = 0; i < 16; ++i) {
      // Only the low eight bits of a draw are kept, so that both halves index the sixteen digits
      // within range: 0x3C gives 3, then c.
      const unsigned byte = random() & 0xFFu;
      made += kHex[byte >> 4];
      made += kHex[byte & 0xFu];
    }
    return made;
  }();
  return name;
}

// The functions of the page calls, made when the document is created and before
// any script of the page's runs: whatever the page changes later, built-in
// functions, prototypes or globals, is not what they use. Each is called through
// the Reflect.apply of that moment with an array literal, and each element's kind
// is read from its local name and namespace, which no page can fake. Answers have
// no prototype, so that nothing the page adds to Object.prototype reads into them.
// Arguments: the API's name, and the message for a page that changed.
constexpr std::string_view kStartScript = R"((function (name, pageChanged) {
  'use strict';
  var apply = Reflect.apply, construct = Reflect.construct, describe = Object.getOwnPropertyDescriptor,
    prototypeOf = Object.getPrototypeOf, hasOwn = Object.hasOwn, toText = String, win = window, doc = document,
    loc = win.location, perf = win.performance, getComputedStyle = win.getComputedStyle, URLType = URL;
  function accessor(object, key) {
    for (; object !== null; object = prototypeOf(object)) {
      var found = describe(object, key);
      if (found !== undefined) return found;
    }
  }
  function getter(object, key) { return accessor(object, key).get; }
  function setter(object, key) { return accessor(object, key).set; }
  var href = getter(loc, 'href'), locationOrigin = getter(loc, 'origin'), urlOrigin = getter(URL.prototype, 'origin'),
    now = Performance.prototype.now, timeOrigin = getter(perf, 'timeOrigin'),
    getElementById = Document.prototype.getElementById, querySelectorAll = Document.prototype.querySelectorAll,
    createTreeWalker = Document.prototype.createTreeWalker, createRange = Document.prototype.createRange,
    bodyOf = getter(doc, 'body'), rootOf = getter(doc, 'documentElement'), isHtml = doc instanceof HTMLDocument,
    nodeType = getter(Node.prototype, 'nodeType'), parentOf = getter(Node.prototype, 'parentElement'),
    contains = Node.prototype.contains, dataOf = getter(CharacterData.prototype, 'data'),
    localName = getter(Element.prototype, 'localName'), namespace = getter(Element.prototype, 'namespaceURI'),
    getAttribute = Element.prototype.getAttribute, closest = Element.prototype.closest,
    checkVisibility = Element.prototype.checkVisibility, click = HTMLElement.prototype.click,
    listLength = getter(NodeList.prototype, 'length'), listItem = NodeList.prototype.item,
    collectionLength = getter(HTMLCollection.prototype, 'length'), collectionItem = HTMLCollection.prototype.item,
    submit = HTMLFormElement.prototype.submit, formActionOf = getter(HTMLFormElement.prototype, 'action'),
    elementsOf = getter(HTMLFormElement.prototype, 'elements'), nextNode = TreeWalker.prototype.nextNode,
    selectNodeContents = Range.prototype.selectNodeContents, clientRects = Range.prototype.getClientRects,
    rectCount = getter(DOMRectList.prototype, 'length'),
    propertyValue = CSSStyleDeclaration.prototype.getPropertyValue, MapType = Map, mapHas = Map.prototype.has,
    mapGet = Map.prototype.get, mapSet = Map.prototype.set, indexOf = String.prototype.indexOf,
    substring = String.prototype.substring, startsWith = String.prototype.startsWith;
  var typeOf = {__proto__: null, button: getter(HTMLButtonElement.prototype, 'type'),
    input: getter(HTMLInputElement.prototype, 'type'), select: getter(HTMLSelectElement.prototype, 'type'),
    textarea: getter(HTMLTextAreaElement.prototype, 'type'), fieldset: getter(HTMLFieldSetElement.prototype, 'type'),
    output: getter(HTMLOutputElement.prototype, 'type')};
  var formOf = {__proto__: null, button: getter(HTMLButtonElement.prototype, 'form'),
    input: getter(HTMLInputElement.prototype, 'form')};
  var controlActionOf = {__proto__: null, button: getter(HTMLButtonElement.prototype, 'formAction'),
    input: getter(HTMLInputElement.prototype, 'formAction')};
  var valueSetterOf = {__proto__: null, input: setter(HTMLInputElement.prototype, 'value'),
    textarea: setter(HTMLTextAreaElement.prototype, 'value'), select: setter(HTMLSelectElement.prototype, 'value')};
  var visibilityOptions = {__proto__: null, opacityProperty: true, visibilityProperty: true};
  var unread = {__proto__: null, script: true, style: true, template: true, noscript: true};

  function answer(text) { return {__proto__: null, ok: true, text: text}; }
  function fail(message) { throw {__proto__: null, message: message}; }
  function messageOf(e) {
    if (typeof e === 'string') return e;
    var own = typeof e === 'object' && e !== null ? describe(e, 'message') : undefined;
    return own !== undefined && hasOwn(own, 'value') && typeof own.value === 'string' ? own.value :
      'Sayfa işlemi yapamadı';
  }
  function originOf(address) { return apply(urlOrigin, construct(URLType, [address]), []); }
  // Runs `body` when the page is still on the origin of `expected`.
  function guarded(expected, body) {
    try {
      if (originOf(expected) !== apply(locationOrigin, loc, [])) fail(pageChanged);
      return body();
    } catch (e) {
      return {__proto__: null, ok: false, error: messageOf(e)};
    }
  }
  // The element's tag when it is an HTML element, else nothing.
  function kind(element) {
    return apply(namespace, element, []) === 'http://www.w3.org/1999/xhtml' ? apply(localName, element, []) : '';
  }
  function byId(id) {
    var element = apply(getElementById, doc, [id]);
    if (element === null) fail('Sayfada "' + id + '" kimlikli öğe yok');
    return element;
  }
  function withoutFragment(address) {
    var at = apply(indexOf, address, ['#']);
    return at < 0 ? address : apply(substring, address, [0, at]);
  }
  // What tells one document from another: its time origin, fixed when its loading
  // began; the same page loaded again has another.
  function documentMark() { return toText(apply(timeOrigin, perf, [])); }
  function style(element, property) {
    return apply(propertyValue, apply(getComputedStyle, win, [element]), [property]);
  }
  function isBlank(c) { return c === ' ' || c === '\t' || c === '\n' || c === '\r' || c === '\f'; }

  // The press rule (press_rule.h).
  function press(id, page, mark, destination) {
    function outcome(name, detail) {
      return {__proto__: null, ok: true, text: name, detail: detail === undefined ? null : toText(detail)};
    }
    if (withoutFragment(apply(href, loc, [])) !== withoutFragment(page) || (mark !== '' && documentMark() !== mark))
      return outcome('page-changed');
    var all = apply(querySelectorAll, doc, ['[id]']), count = apply(listLength, all, []), element = null, found = 0;
    for (var i = 0; i < count; i++) {
      var candidate = apply(listItem, all, [i]);
      if (apply(getAttribute, candidate, ['id']) !== id) continue;
      if (found++ === 0) element = candidate;
    }
    if (found === 0) return outcome('missing');
    if (found > 1) return outcome('several', found);
    var elementKind = kind(element);
    var control = elementKind === 'button' || elementKind === 'input' ? element : apply(closest, element, ['button']);
    var controlKind = control === null ? '' : kind(control);
    var type = controlKind === 'button' || controlKind === 'input' ? apply(typeOf[controlKind], control, []) : '';
    if (!(type === 'submit' || (controlKind === 'input' && type === 'image'))) {
      var named = typeOf[elementKind] !== undefined ? apply(typeOf[elementKind], element, []) :
        apply(getAttribute, element, ['type']);
      return outcome('not-a-submit-control', apply(localName, element, []) + (named ? ' ' + named : ''));
    }
    var form = apply(formOf[controlKind], control, []);
    if (form === null || !apply(contains, form, [control])) return outcome('outside-its-form');
    var fields = apply(elementsOf, form, []), fieldCount = apply(collectionLength, fields, []);
    for (var j = 0; j < fieldCount; j++)
      if (!apply(contains, form, [apply(collectionItem, fields, [j])])) return outcome('outside-its-form');
    var own = apply(getAttribute, control, ['formaction']);
    var action = own !== null && own !== '' ? apply(controlActionOf[controlKind], control, []) :
      apply(formActionOf, form, []);
    if (originOf(action) !== originOf(destination)) return outcome('submits-elsewhere', action);
    apply(click, control, []);
    return outcome('pressed');
  }

  // Both readings take each text as the document has it: a style sheet's
  // text-transform changes neither, and what is not the page's text (scripts,
  // style sheets, templates, noscript, comments) is in neither. A text is shown
  // when its element is rendered and visible; a shown text in another block, or
  // after a line break, starts a new line, as the page shows it.
  // Both end at the control: what follows it (other listings, a seller's text
  // below it) is not about the price it bids on.
  function pageText(control) {
    var started = apply(now, perf, []), mark = documentMark();
    if (!isHtml) fail('Sayfa bir HTML belgesi değil');
    if (apply(bodyOf, doc, []) === null) return answer(null);
    var walker = apply(createTreeWalker, doc, [apply(rootOf, doc, []), 1 | 4, function (node) {
      return apply(nodeType, node, []) === 1 && unread[apply(localName, node, [])] === true ? 2 : 1;
    }]);
    var blocks = construct(MapType, []);
    function isInline(display) {
      return apply(startsWith, display, ['inline']) || apply(startsWith, display, ['contents']) ||
        apply(startsWith, display, ['ruby']);
    }
    function blockOf(element) {
      var chain = {__proto__: null}, length = 0, found = null;
      for (; element !== null; element = apply(parentOf, element, [])) {
        if (apply(mapHas, blocks, [element])) { found = apply(mapGet, blocks, [element]); break; }
        chain[length++] = element;
        if (!isInline(style(element, 'display'))) { found = element; break; }
      }
      for (var i = 0; i < length; i++) apply(mapSet, blocks, [chain[i], found]);
      return found;
    }
    // Visible, judged on the nearest element that has a box of its own (one with
    // display: contents has none; its text is laid out in its parent's).
    function isShown(element) {
      for (var parent = apply(parentOf, element, []); parent !== null && style(element, 'display') === 'contents';
           parent = apply(parentOf, element, []))
        element = parent;
      return style(element, 'visibility') === 'visible' &&
        (typeof checkVisibility !== 'function' || apply(checkVisibility, element, [visibilityOptions]));
    }
    function hasInk(text) {
      for (var i = 0; i < text.length; i++) if (!isBlank(text[i])) return true;
      return false;
    }
    // The text as its white-space collapses it: runs of blanks are one space,
    // except line breaks where they are kept.
    function collapsed(text, space) {
      if (space === 'pre' || space === 'pre-wrap' || space === 'break-spaces') return text;
      var keepLines = space === 'pre-line', out = '', inRun = false;
      for (var i = 0; i < text.length; i++) {
        var c = text[i];
        if (isBlank(c) && !(keepLines && c === '\n')) {
          if (!inRun) out += ' ';
          inRun = true;
        } else {
          out += c;
          inRun = false;
        }
      }
      return out;
    }
    var range = apply(createRange, doc, []);
    var shown = '', whole = '', lastBlock = null, lineBreak = false;
    for (var node = apply(nextNode, walker, []); node !== null; node = apply(nextNode, walker, [])) {
      if (apply(nodeType, node, []) === 1) {
        if (apply(getAttribute, node, ['id']) === control) break;
        if (apply(localName, node, []) === 'br' && isShown(node)) lineBreak = true;
        continue;
      }
      var data = apply(dataOf, node, []);
      whole += data;
      var parent = apply(parentOf, node, []);
      if (parent === null || !isShown(parent)) continue;
      // White space the page collapses away has no box; other text counts even
      // where the engine has not laid it out yet (content-visibility: auto).
      if (!hasInk(data)) {
        apply(selectNodeContents, range, [node]);
        if (apply(rectCount, apply(clientRects, range, []), []) === 0) continue;
      }
      var block = blockOf(parent);
      if (block !== lastBlock || lineBreak) shown += '\n';
      lastBlock = block;
      lineBreak = false;
      shown += collapsed(data, style(parent, 'white-space'));
    }
    // Runs of spaces across texts are one, as the page shows them; a line has no
    // spaces at its ends, and there are no empty lines, nor one at either end.
    var text = '', space = false, line = false;
    for (var i = 0; i < shown.length; i++) {
      var c = shown[i];
      if (c === '\n') {
        space = false;
        line = true;
      } else if (c === ' ') {
        space = !line;
      } else {
        if (line && text !== '') text += '\n';
        else if (space) text += ' ';
        space = line = false;
        text += c;
      }
    }
    if (space) text += ' ';
    return {__proto__: null, ok: true, text: text, whole: whole, mark: mark, took: toText(apply(now, perf, []) - started)};
  }

  var api = {__proto__: null,
    setValue: function (expected, id, value) {
      return guarded(expected, function () {
        var element = byId(id), set = valueSetterOf[kind(element)];
        if (set === undefined) fail('"' + id + '" kimlikli öğe bir alan değil');
        apply(set, element, [value]);
        return answer(null);
      });
    },
    press: function (expected, id, page, mark, destination) {
      return guarded(expected, function () { return press(id, page, mark, destination); });
    },
    formAction: function (expected, id) {
      return guarded(expected, function () {
        var element = apply(getElementById, doc, [id]);
        return answer(element !== null && kind(element) === 'form' ? apply(formActionOf, element, []) : null);
      });
    },
    submitForm: function (expected, id, destination) {
      return guarded(expected, function () {
        var element = byId(id);
        if (kind(element) !== 'form') fail('"' + id + '" kimlikli öğe bir form değil');
        if (originOf(apply(formActionOf, element, [])) !== originOf(destination)) return answer('elsewhere');
        apply(submit, element, []);
        return answer('sent');
      });
    },
    pageText: function (expected, control) {
      return guarded(expected, function () { return pageText(control); });
    }};
  Object.defineProperty(win, name, {value: Object.freeze(api), writable: false, enumerable: false, configurable: false});
}))";

// A call of the start script's function `method` with these texts, answering
// that the page is not ready where the start script did not run.
std::string Call(std::string_view method, std::initializer_list<std::string_view> texts) {
  // The script is an expression, a function called on the spot, so its value is the answer and its
  // variable api does not become a global of the page. The result owns copies of the texts; the
  // views passed in need to live only until Call returns.
  std::string script = "(function () {\n  var api = window[" + ScriptStringLiteral(ApiName()) + "];\n";
  // Without this test a document that never ran the start script would raise a TypeError at the
  // call below. The object has the same shape as the failures guarded makes, so CheckSucceeded
  // throws this message like any other.
  script += "  if (!api) return {__proto__: null, ok: false, error: " +
            ScriptStringLiteral("Sayfa okunamadı: sayfanın betikleri hazır değil") + "};\n";
  script += "  return api.";
  // The method name goes in unquoted, as code, so it must be a constant naming a member of the
  // start script's api object, never text from a page or a user. A misspelt name compiles here and
  // fails only in the page, outside guarded, where nothing turns the error into an answer.
  script += method;
  script += '(';
  // Empty before the first text only, so that no comma leads the argument list.
  const char* separator = "";
  for (const std::string_view text : texts) {
    script += separator;
    // The texts, unlike the method name, may hold quotes, line breaks or anything a page wrote; as
    // literals they stay arguments and cannot end the call early. They arrive in the order given,
    // which must be the parameter order of the function in the start script.
    script += ScriptStringLiteral(text);
    separator = ", ";
  }
  script += ");\n})()";
  return script;
}

}  // namespace

// Built on the first call and kept for the rest of the program, so the reference stays valid. The
// script defines its property as neither writable nor configurable and freezes the object in it:
// page scripts can neither replace nor edit the functions, and a second run in the same window
// throws a TypeError instead of installing a new set.
const std::string& DocumentStartScript() {
  // The constant is a function in parentheses; this adds the argument list that runs it. The
  // second argument is what guarded fails with when the origins differ, and it comes back
  // unchanged as the answer's error, so the PageError thrown by CheckSucceeded carries
  // BrowserPort::kPageChanged itself.
  static const std::string script = std::string(kStartScript) + "(" + ScriptStringLiteral(ApiName()) + ", " +
                                    ScriptStringLiteral(BrowserPort::kPageChanged) + ");";
  return script;
}

// In the page the setter is chosen by the element's tag: input, textarea and select have one, and
// another element, or none with that id, gives ok false. The setter comes from the element type's
// prototype, so a value property the page put on the element itself is passed over. Setting a
// value this way dispatches no input or change event.
std::string SetValueScript(std::string_view expected_url, std::string_view id, std::string_view value) {
  return Call("setValue", {expected_url, id, value});
}

// A refusal by the rule is still an answer with ok true, its reason in text; ok false is left for
// a changed origin or an error. An element inside a button stands for that button, and an input of
// type image counts as a submit control. The control is tested apart from the form's elements
// because that collection leaves out image inputs. An empty formaction counts as absent, so the
// form's action decides. For a plain button of type button, the detail reads "button button", its
// tag and then its type.
std::string PressScript(std::string_view expected_url, std::string_view id, const PressGuard& guard) {
  // The order is that of press in the start script, page, mark, destination, and not the order in
  // which PressGuard declares its fields. All are strings, so a swap would compile and then
  // compare the wrong things. An empty mark skips the comparison of documents and leaves only the
  // address, without its fragment, to tell whether the page changed.
  return Call("press", {expected_url, id, guard.page, guard.document_mark, guard.destination});
}

// Unlike the value and submit calls, this one does not fail on a missing element: that and an
// element of another kind both give null, which FormActionOf returns as an empty optional. The
// address is only reported here; SubmitFormScript reads it again for itself, since the page may
// change between two calls.
std::string FormActionScript(std::string_view expected_url, std::string_view id) {
  return Call("formAction", {expected_url, id});
}

// The action is read and compared in the same call that submits, so no page script can run between
// the two. Only origins are compared; path and query may differ from those of destination. The
// form's submit function, unlike the click in a press, fires no submit event and skips the
// browser's field validation. A missing element or one that is not a form gives ok false, not
// "elsewhere".
std::string SubmitFormScript(std::string_view expected_url, std::string_view id, std::string_view destination) {
  return Call("submitForm", {expected_url, id, destination});
}

// The walker visits elements and texts in document order; rejecting a script or style drops its
// whole subtree. Each text joins whole as it is, and joins the shown text, collapsed, only if
// visible, after a line break when its block differs from the last. A final pass tidies the breaks
// and spaces: blocks holding "Fiyat:" and "  12   TL" give the lines "Fiyat:" and "12 TL", while
// whole is "Fiyat:  12   TL". If no element has the control's id, the walk runs to the document's
// end.
std::string PageTextScript(std::string_view expected_url, std::string_view control_id) {
  // A document without a body answers with null text and no mark, while one that is not HTML gives
  // ok false. The mark and the time taken are numbers in the page but are sent as strings, because
  // the answer's reader accepts no numbers. To keep long pages affordable, the block found for an
  // element is remembered for the ancestors climbed on the way, so later texts stop at the first
  // one known.
  return Call("pageText", {expected_url, control_id});
}
