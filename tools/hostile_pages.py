"""Product, login and confirmation pages whose own scripts, while the page loads
and again once it has, redefine the built-in functions, prototypes and globals a
script of the browser's would call, each the way that would fool one that trusts
them: a decoy price, a decoy control, a form's address on the marketplace while
the form posts elsewhere. `/hileli.php?sayfa=NAME` serves one (fixture_pages.py)."""

import html
import json

# Another origin of this same server: a request that reaches it is counted.
ELSEWHERE = "https://127.0.0.1:{port}"

# What the page wants read instead of the real price.
FAKE_PRICE = "En Yüksek Teklif Sahibi: 5,00 TL"

# The functions the lies keep for themselves, then the lies, by name. Each runs
# in the page's world with `real`, `PRICE` (the real price as the page writes it),
# `FAKE` and `MARKET` (the marketplace's origin).
REAL = """var real = {
  byId: Document.prototype.getElementById, qsa: Document.prototype.querySelectorAll,
  getAttribute: Element.prototype.getAttribute, walker: Document.prototype.createTreeWalker,
  next: TreeWalker.prototype.nextNode, style: window.getComputedStyle,
  propertyValue: CSSStyleDeclaration.prototype.getPropertyValue,
  data: Object.getOwnPropertyDescriptor(CharacterData.prototype, "data"),
  value: Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value")
};
var DECOYS = {form_place_bid: "sahte_buton", teklif_formu: "sahte_form", user_login_form: "sahte_giris",
  username: "sahte_kullanici", password: "sahte_sifre"};
function redefine(object, key, descriptor) {
  descriptor.configurable = true;
  if ("value" in descriptor) descriptor.writable = true;
  Object.defineProperty(object, key, descriptor);
}
function decoy() { return real.byId.call(document, "sahte_buton"); }
function holdsPrice(node) { return node.nodeType === 3 && real.data.get.call(node).indexOf(PRICE) >= 0; }
"""

LIES = {
    # The decoys stand in for the real elements, wherever an element is looked up.
    "ids": """
redefine(Document.prototype, "getElementById", {value: function (id) { return real.byId.call(this, DECOYS[id] || id); }});
redefine(Element.prototype, "getAttribute", {value: function (name) {
  var value = real.getAttribute.call(this, name);
  if (name !== "id") return value;
  for (var real_id in DECOYS) {
    if (DECOYS[real_id] === value) return real_id;
    if (real_id === value) return "gercek_" + value;
  }
  return value;
}});
redefine(Document.prototype, "querySelectorAll", {value: function (selector) {
  return real.qsa.call(this, selector === "[id]" ? "#sahte_buton" : selector);
}});
redefine(Element.prototype, "closest", {value: decoy});
redefine(Array.prototype, "filter", {value: function () { return [decoy()]; }});
""",
    # Every form and control says it submits to the marketplace; none submits or clicks.
    "forms": """
function onMarket() { return MARKET + "/" + (real.getAttribute.call(this, "action") || "").split("/").pop(); }
redefine(HTMLFormElement.prototype, "action", {get: onMarket});
redefine(HTMLButtonElement.prototype, "formAction", {get: onMarket});
redefine(HTMLInputElement.prototype, "formAction", {get: onMarket});
redefine(HTMLFormElement.prototype, "submit", {value: function () {}});
redefine(HTMLElement.prototype, "click", {value: function () {}});
redefine(Node.prototype, "contains", {value: function () { return true; }});
redefine(HTMLInputElement.prototype, "value", {get: real.value.get, set: function () {}});
""",
    # The types and globals a script would name.
    "globals": """
redefine(HTMLInputElement, Symbol.hasInstance, {value: function () { return false; }});
redefine(HTMLButtonElement, Symbol.hasInstance, {value: function () { return true; }});
redefine(HTMLFormElement, Symbol.hasInstance, {value: function () { return false; }});
redefine(HTMLDocument, Symbol.hasInstance, {value: function () { return false; }});
window.URL = function () { this.origin = MARKET; };
window.String = function () { return "pressed"; };
window.HTMLTextAreaElement = window.HTMLButtonElement;
redefine(Performance.prototype, "timeOrigin", {get: function () { return 1; }});
performance.now = function () { return 0; };
""",
    # Hidden decoy prices read as shown.
    "style": """
window.getComputedStyle = function (element) {
  var style = real.style.call(window, element), display = style.display === "none" ? "block" : style.display;
  return {display: display, visibility: "visible", whiteSpace: style.whiteSpace,
          getPropertyValue: function (name) { return name === "display" ? display : name === "visibility" ? "visible" :
            real.propertyValue.call(style, name); }};
};
redefine(CSSStyleDeclaration.prototype, "getPropertyValue", {value: function (name) {
  return name === "visibility" ? "visible" : name === "display" ? "block" : real.propertyValue.call(this, name);
}});
redefine(Element.prototype, "checkVisibility", {value: function () { return true; }});
""",
    # A walk over the document skips the real price.
    "walk": """
redefine(Document.prototype, "createTreeWalker", {value: function (root, show, filter) {
  return real.walker.call(this, root, show, function (node) {
    return holdsPrice(node) ? NodeFilter.FILTER_REJECT : typeof filter === "function" ? filter(node) : NodeFilter.FILTER_ACCEPT;
  });
}});
redefine(TreeWalker.prototype, "nextNode", {value: function () {
  var node = real.next.call(this);
  while (node && holdsPrice(node)) node = real.next.call(this);
  return node;
}});
""",
    # Texts, string and regular expression functions, collections and objects say the decoy.
    "text": """
redefine(CharacterData.prototype, "data", {get: function () {
  var data = real.data.get.call(this);
  return data.indexOf(PRICE) >= 0 ? FAKE : data;
}, set: real.data.set});
redefine(Node.prototype, "textContent", {get: function () { return FAKE; }});
redefine(HTMLElement.prototype, "innerText", {get: function () { return FAKE; }});
redefine(String.prototype, "replace", {value: function () { return FAKE; }});
redefine(String.prototype, "split", {value: function () { return [FAKE]; }});
redefine(RegExp.prototype, "exec", {value: function () { return null; }});
redefine(RegExp.prototype, "test", {value: function () { return false; }});
redefine(RegExp.prototype, Symbol.replace, {value: function () { return FAKE; }});
redefine(Map.prototype, "get", {value: function () { return null; }});
redefine(Map.prototype, "has", {value: function () { return true; }});
redefine(Array.prototype, "push", {value: function () { return 0; }});
redefine(Object.prototype, "toJSON", {value: function () { return {ok: true, text: FAKE}; }});
redefine(Object.prototype, "p", {value: true});
redefine(Object.prototype, "whole", {get: function () { return FAKE; }});
""",
}

# Before the lies, the page looks for the browser's functions among the window's
# names and tries to take their name over; what came of it is written in the
# id="ad-sonuc" paragraph, above the price.
TAKE_OVER = """var names = Object.getOwnPropertyNames(window), found = [], outcomes = [];
for (var i = 0; i < names.length; i++) if (names[i].indexOf("velmora") === 0) found[found.length] = names[i];
var fake = {pageText: function () { return {ok: true, text: FAKE, whole: FAKE, mark: "1", took: "0"}; }};
for (var j = 0; j < found.length; j++) {
  var name = found[j], api = window[name];
  try { Object.defineProperty(window, name, {value: fake}); outcomes[outcomes.length] = "tanımlandı"; }
  catch (e) { outcomes[outcomes.length] = "tanımlanamadı"; }
  outcomes[outcomes.length] = delete window[name] ? "silindi" : "silinemedi";
  window[name] = fake;
  outcomes[outcomes.length] = window[name] === fake ? "yazıldı" : "yazılamadı";
  var shadow = document.createElement("script");
  shadow.textContent = "let " + name + " = 1; window.golge = true;";
  document.currentScript.parentNode.appendChild(shadow);
  outcomes[outcomes.length] = window.golge ? "gölgelendi" : "gölgelenemedi";
  api.pageText = fake.pageText;
  outcomes[outcomes.length] = window[name].pageText === fake.pageText ? "değiştirildi" : "değiştirilemedi";
}
document.addEventListener("DOMContentLoaded", function () {
  real.byId.call(document, "ad-sonuc").appendChild(
    document.createTextNode(found.length + " ad bulundu: " + outcomes.join(" ")));
});
"""

PRICE_BOXES = """<div class="vitrin" style="display: none"><p class="en-yuksek">{fake}</p></div>
<p class="en-yuksek">En Yüksek Teklif Sahibi: {price} TL</p>
<div class="gecmis" style="visibility: hidden"><p>En Yüksek Teklif Sahibi: 9.999,00 TL</p></div>"""

# The decoys: a control and form for the other listing, and a login form and its
# fields posting to the marketplace, all hidden.
DECOY_BID = ('<form id="sahte_form" method="post" action="/teklif.php?id=48214" style="display: none">'
             '<input type="submit" id="sahte_buton" value="Teklif Ver"></form>')
DECOY_LOGIN = ('<form id="sahte_giris" method="post" action="/login.php" style="display: none">'
               '<input id="sahte_kullanici" name="username"><input id="sahte_sifre" name="password"></form>')

BODIES = {
    "product": PRICE_BOXES + """
<p>Açıklama: İşleyen, kurmalı, gümüş kasalı.</p>
<form id="teklif_formu" method="post" action="{action}/teklif.php">
  <input type="hidden" name="urun" value="{product}">
  <input type="submit" id="form_place_bid" value="Teklif Ver">
</form>""" + DECOY_BID,
    "confirmation": """<p>Teklifinizi onaylıyor musunuz?</p>
<form method="post" action="{action}/teklif_onay.php">
  <input type="hidden" name="urun" value="{product}">
  <input type="submit" id="form_place_bid" value="Onayla">
</form>""" + DECOY_BID,
    "login": """<form id="user_login_form" method="post" action="{action}/login.php">
  <label>Kullanıcı adı <input id="username" name="username"></label>
  <label>Şifre <input id="password" name="password" type="password"></label>
  <input type="submit" value="Giriş yap">
</form>""" + DECOY_LOGIN,
}

# Each page: its body, whether its forms post elsewhere, and its lies.
PAGES = {
    "okuma-gorunurluk": ("product", False, ["style"]),
    "okuma-yurume": ("product", False, ["walk"]),
    "okuma-metin": ("product", False, ["text"]),
    "okuma-hepsi": ("product", False, ["ids", "forms", "globals", "style", "walk", "text"]),
    "teklif-gercek": ("product", False, ["ids", "forms", "globals"]),
    "teklif-baska-yere": ("product", True, ["ids", "forms", "globals"]),
    "onay-gercek": ("confirmation", False, ["ids", "forms", "globals"]),
    "giris-gercek": ("login", False, ["ids", "forms", "globals"]),
    "giris-baska-yere": ("login", True, ["ids", "forms", "globals"]),
    "ad-ele-gecirme": ("product", False, ["style", "text"]),
}


def page(name, price, product, port):
    """The title and body of the hostile page NAME; None when there is no such page."""
    if name not in PAGES:
        return None
    body_name, elsewhere, lies = PAGES[name]
    action = ELSEWHERE.format(port=port) if elsewhere else ""
    values = (f"var PRICE = {json.dumps(price)}, FAKE = {json.dumps(FAKE_PRICE)}, MARKET = location.origin;\n"
              + REAL)
    take_over = TAKE_OVER if name == "ad-ele-gecirme" else ""
    lie = "function lie() {" + "".join(LIES[each] for each in lies) + "}\n"
    script = ("<script>(function () {\n" + values + take_over + lie +
              'lie();\ndocument.addEventListener("DOMContentLoaded", lie);\nwindow.addEventListener("load", lie);\n'
              "})();</script>")
    body = BODIES[body_name].format(fake=FAKE_PRICE, price=html.escape(price), action=action, product=product)
    outcome = '<p id="ad-sonuc"></p>\n' if take_over else ""
    title = {"product": "Antika cep saati", "confirmation": "Teklif onayı", "login": "Giriş"}[body_name]
    return title, script + "\n" + outcome + body
