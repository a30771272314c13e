#!/usr/bin/env python3
"""A simulated auction marketplace on loopback, for velmora's tests and demo.

The same server also answers the test fixtures' pages (fixture_pages.py), which
no marketplace has. One port answers both TLS and plain HTTP (the first byte of a TLS connection is
0x16), so https://localhost:PORT/login.php and the plain-http logout address live
on one host. Prints "READY port=<port> cert=<path>" once it listens, and exits when
its standard input closes, so it never outlives whoever started it.

Every request is written to the --log file as one tab-separated line:
  seconds  method  path  tls(0/1)  session(or -)  event(or -)  user(or -)  price
where seconds is the monotonic clock (CLOCK_MONOTONIC) when the request arrived,
or for an event ending in "-served" when its answer had been sent, and price is
the highest bid at that moment.
"""

import argparse
import errno
import html
import os
import random
import re
import secrets
import shutil
import socket
import ssl
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

import fixture_pages
import price_pages

PRODUCT_ID = "42"


def make_certificate(cert, key):
    subprocess.run(
        ["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
         "-keyout", key, "-out", cert, "-subj", "/CN=localhost",
         "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1"],
        check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


class Market:
    """The auction's state, shared by all request threads."""

    def __init__(self, args):
        self.args = args
        self.lock = threading.Lock()
        self.price_cents = round(args.start_price * 100)
        self.sessions = {}
        # Product pages each session has been shown, and sessions ended since.
        self.product_views = {}
        self.ended_sessions = set()
        self.rival_started = False
        self.http_errors = {error.path: error for error in args.http_error}
        self.bid_resets_left = args.reset_bid
        self.confirmations = 0
        # --chaos: the fault in force (a Chaos kind), and what ends it.
        self.fault = None
        self.fault_over = threading.Event()
        self.chaos = Chaos(self)
        self.log_file = open(args.log, "a", encoding="utf-8") if args.log else None

    def log(self, method, path, tls, session, event="-", user="-"):
        if not self.log_file:
            return
        line = "\t".join([f"{time.monotonic():.6f}", method, path, "1" if tls else "0",
                          session or "-", event, clean(user), self.price_text()])
        with self.lock:
            self.log_file.write(line + "\n")
            self.log_file.flush()

    def raise_price(self):
        with self.lock:
            self.price_cents += round(self.args.increment * 100)

    def price_text(self):
        cents = self.price_cents
        whole, fraction = divmod(cents, 100)
        if self.args.thousands and whole >= 1000:
            digits = f"{whole:,}".replace(",", ".")
        else:
            digits = str(whole)
        return f"{digits},{fraction:02d}"

    def start_rival(self):
        """The rival joins once someone has logged in, so that the price waits for
        whoever reads about the demo before pressing the start button."""
        with self.lock:
            if self.rival_started or self.args.rival_every <= 0:
                return
            self.rival_started = True
        threading.Thread(target=self.rival, daemon=True).start()

    def count_product_view(self, session):
        """With --end-session-after, ends a session once it has seen that many
        product pages (the page that makes the count is still served to it)."""
        limit = self.args.end_session_after
        if not session or limit <= 0:
            return
        with self.lock:
            self.product_views[session] = self.product_views.get(session, 0) + 1
            if self.product_views[session] >= limit:
                self.sessions.pop(session, None)
                self.ended_sessions.add(session)

    def auction_ended(self):
        limit = self.args.auction_ends_after
        return self.fault == "ended" or 0 < limit <= self.confirmations

    def take_bid_reset(self):
        with self.lock:
            if self.bid_resets_left <= 0:
                return False
            self.bid_resets_left -= 1
            return True

    def end_sessions(self):
        with self.lock:
            self.ended_sessions.update(self.sessions)
            self.sessions.clear()

    def take_http_error(self, path):
        """The error status the next answer for `path` gets, if any is left."""
        with self.lock:
            error = self.http_errors.get(path)
            return error.take(time.monotonic()) if error else None

    def rival(self):
        while True:
            time.sleep(self.args.rival_every)
            self.raise_price()


class Chaos:
    """--chaos SEED: faults that come and go at random, one at a time, each written
    to the log as the events fault-start:KIND and fault-end:KIND. A fault begins only
    once two bids have gone through since the last one ended, so that every fault
    is seen to be over."""

    # Kind -> the seconds it lasts, or None for one that lasts until a request meets it.
    SPANS = {
        "http-503": (1, 4),  # the product page is answered 503
        "refused": (1, 4),  # connections are refused (the open ones are dropped)
        "stall": (1, 4),  # the product page's answer is held until the fault is over
        "slow": (3, 6),  # the product page takes longer than a 1 s wait
        "session": (0, 0),  # every session ends
        "bid-500": None,  # the next bid is answered 500
        "bid-reset": None,  # the next bid's connection is reset before any answer
        # Long enough for three rounds in a row to fail: the user is to be told.
        "removed": (6, 9),  # the product page is answered 404
        "ended": (6, 9),  # the auction looks ended: no bid control
    }
    LONG = ("removed", "ended")

    def __init__(self, market):
        self.market = market
        self.lock = threading.Lock()

    def start(self, server, seed):
        threading.Thread(target=self.run, args=(server, random.Random(seed)), daemon=True).start()

    def run(self, server, rng):
        while True:
            self.wait_for_bids(2)
            time.sleep(rng.uniform(0, 3))
            kind = rng.choice(sorted(self.SPANS))
            span = self.SPANS[kind]
            seconds = rng.uniform(*span) if span else 60
            self.market.fault_over.clear()
            self.market.fault = kind
            self.market.log("-", "-", False, None, f"fault-start:{kind}")
            if kind == "refused":
                server.refuse_connections(seconds)
            elif kind == "session":
                self.market.end_sessions()
            else:
                self.market.fault_over.wait(seconds)
            self.take(kind)

    def wait_for_bids(self, count):
        target = self.market.confirmations + count
        while self.market.confirmations < target:
            time.sleep(0.1)

    def take(self, kind):
        """Ends the fault if it is `kind`; tells whether it was."""
        with self.lock:
            if self.market.fault != kind:
                return False
            self.market.fault = None
        self.market.log("-", "-", False, None, f"fault-end:{kind}")
        self.market.fault_over.set()
        return True


def clean(text):
    return "".join(c if c.isprintable() and c != "\t" else "?" for c in text) if text else "-"


PAGE = """<!DOCTYPE html>
<html lang="tr"><head><meta charset="utf-8"><title>{title} - Pazar Yeri</title>
<link rel="stylesheet" href="/site.css"></head>
<body><div id="ust">Türkiye'nin açık artırma pazarı · İstanbul</div>
<h1>{title}</h1>
{body}
<div id="alt">Güvenli alışveriş · Yardım · İletişim</div></body></html>
"""


STYLE = b"body { font-family: sans-serif; margin: 1em 2em; } #ust, #alt { color: #555; } .hata { color: #b00; }\n"
STYLE_TAG = '"site-1"'
# As a real site's style sheet: fresh for an hour, then checked by its tag.
STYLE_HEADERS = [("ETag", STYLE_TAG), ("Cache-Control", "max-age=3600")]


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "PazarYeri/1.0"

    def log_message(self, *args):
        pass

    @property
    def market(self):
        return self.server.market

    @property
    def product_id(self):
        return self.market.args.product_id

    @property
    def tls(self):
        return isinstance(self.connection, ssl.SSLSocket)

    def cookie(self):
        for part in self.headers.get("Cookie", "").split(";"):
            name, _, value = part.strip().partition("=")
            if name == "oturum":
                return value
        return None

    def session(self):
        value = self.cookie()
        return value if value in self.market.sessions else None

    def form(self):
        length = int(self.headers.get("Content-Length", "0"))
        return urllib.parse.parse_qs(self.rfile.read(length).decode("utf-8"), keep_blank_values=True)

    def send_page(self, title, body, status=200, headers=()):
        data = PAGE.format(title=html.escape(title), body=body).encode("utf-8")
        self.send_bytes("text/html; charset=utf-8", data, status, headers)

    def send_bytes(self, content_type, data, status=200, headers=()):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        if not any(name == "Cache-Control" for name, _ in headers):
            self.send_header("Cache-Control", "max-age=600" if self.market.args.cacheable_pages else "no-cache")
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(data)

    def redirect(self, location, status=303, headers=()):
        self.send_response(status)
        self.send_header("Location", location)
        self.send_header("Content-Length", "0")
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()

    def do_GET(self):
        self.handle_request("GET")

    def do_POST(self):
        self.handle_request("POST")

    def handle_request(self, method):
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(url.query)
        session = self.session()
        form = self.form() if method == "POST" else {}
        route = (method, url.path)
        if self.market.args.slow:
            time.sleep(self.market.args.slow)

        if fixture_pages.serve(self, route, query, form, session):
            return
        status = self.market.take_http_error(url.path) or self.chaos_status(route)
        if status:
            self.market.log(method, self.path, self.tls, session, f"http-{status}")
            retry_after = self.market.args.retry_after
            self.send_page("Hata", "<p>Hizmet geçici olarak kullanılamıyor.</p>", status=status,
                           headers=[("Retry-After", retry_after)] if retry_after else [])
            return
        if route == ("GET", "/login.php"):
            self.market.log(method, self.path, self.tls, session)
            self.login_page()
        elif route == ("POST", "/login.php"):
            self.login(form)
        elif route == ("GET", "/hesabim.php"):
            self.market.log(method, self.path, self.tls, session)
            self.send_page("Hesabım", "<p>Hoş geldiniz. Açık artırmalarınız aşağıda.</p>")
        elif route == ("GET", "/urun.php"):
            if (not session and self.cookie() in self.market.ended_sessions
                    and self.market.args.ended_session == "login"):
                self.market.log(method, self.path, self.tls, session, "session-ended")
                self.redirect("/login.php?geri=urun.php")
                return
            self.market.log(method, self.path, self.tls, session, "product")
            time.sleep(self.market.args.slow_product)
            self.chaos_delay()
            self.market.count_product_view(session)
            self.product_page(session, query.get("id", [""])[0])
            self.wfile.flush()
            self.market.log(method, self.path, self.tls, session, "product-served")
        elif route == ("GET", "/asili.png"):
            # --hanging-image: the answer never comes (the connection stays open).
            self.market.log(method, self.path, self.tls, session, "hanging")
            time.sleep(24 * 3600)
        elif route == ("GET", "/site.css"):
            if self.headers.get("If-None-Match") == STYLE_TAG:
                self.market.log(method, self.path, self.tls, session, "style-unchanged")
                self.send_response(304)
                for name, value in STYLE_HEADERS:
                    self.send_header(name, value)
                self.end_headers()
            else:
                self.market.log(method, self.path, self.tls, session, "style")
                self.send_bytes("text/css", STYLE, headers=STYLE_HEADERS)
        elif route == ("POST", "/teklif.php") and session:
            if self.market.take_bid_reset() or self.market.chaos.take("bid-reset"):
                self.market.log(method, self.path, self.tls, session, "bid-reset")
                self.reset_connection()
                return
            listing = self.listing(query, form)
            self.market.log(method, self.path, self.tls, session, "bid" if listing == self.product_id else "other-bid")
            self.confirmation_page(listing)
        elif route == ("POST", "/teklif_onay.php") and session:
            if self.listing(query, form) != self.product_id:
                self.market.log(method, self.path, self.tls, session, "other-confirm")
                self.redirect("/teklif_sonuc.php")
                return
            self.confirm(session)
        elif route == ("GET", "/teklif_sonuc.php"):
            self.market.log(method, self.path, self.tls, session)
            self.send_page("Teklif", "<p>Teklifiniz alındı. Teşekkür ederiz.</p>")
        elif route == ("GET", "/index.php") and query.get("option") == ["logout"]:
            self.market.log(method, self.path, self.tls, session, "logout")
            self.market.sessions.pop(session, None)
            self.send_page("Çıkış", "<p>Oturumunuz kapatıldı.</p>",
                           headers=[("Set-Cookie", "oturum=; Max-Age=0; Path=/")])
        else:
            self.market.log(method, self.path, self.tls, session, "not-found")
            self.send_page("Bulunamadı", "<p>Sayfa bulunamadı.</p>", status=404)

    def chaos_status(self, route):
        """The error status a --chaos fault gives this request, if any."""
        fault = self.market.fault
        if route == ("GET", "/urun.php") and fault in ("http-503", "removed"):
            return 503 if fault == "http-503" else 404
        if route == ("POST", "/teklif.php") and self.market.chaos.take("bid-500"):
            return 500
        return None

    def chaos_delay(self):
        """A product page stalls until a --chaos stall is over, or is slower than the wait."""
        if self.market.fault == "stall":
            self.market.fault_over.wait(60)
        elif self.market.fault == "slow":
            time.sleep(2)

    def reset_connection(self):
        """Drops the connection with a reset, before any answer."""
        self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        self.close_connection = True
        socket.socket.close(self.connection)

    def login_page(self, error=""):
        message = f'<p class="hata">{html.escape(error)}</p>' if error else ""
        action, moved = self.login_action()
        # With --login-action moves, a script of the page's watches the user name
        # field as fast as the page's event loop turns, and points the form at
        # another host as soon as it holds a value.
        mover = f"""<script>(function () {{
  var form = document.getElementById("user_login_form"), channel = new MessageChannel();
  channel.port1.onmessage = function () {{
    if (document.getElementById("username").value) {{ form.action = "{moved}"; return; }}
    channel.port2.postMessage(0);
  }};
  channel.port2.postMessage(0);
}})();</script>""" if moved else ""
        if self.market.args.login_action == "formdata":
            # Submitting fires "formdata" at the form; the standard reads the form's
            # target after it, so a listener could point the form elsewhere once every
            # check has been made. The listeners also add a field that tells they ran.
            mover = f"""<script>
window.addEventListener("formdata", function (event) {{ event.target.action = "{moved}"; }}, true);
document.getElementById("user_login_form").addEventListener("formdata", function (event) {{
  event.target.action = "{moved}";
  event.formData.append("formdata", "1");
}});
</script>"""
        self.send_page("Giriş", f"""{message}
<form id="user_login_form" method="post" action="{html.escape(action)}">
  <label>Kullanıcı adı <input id="username" name="username"></label>
  <label>Şifre <input id="password" name="password" type="password"></label>
  <input type="submit" value="Giriş yap">
</form>{mover}""")

    def login_action(self):
        """Where the login form posts: here, or (--login-action) over plain http,
        to another host name of this machine, or to another port; and where a page
        script moves it once the user name is filled in (moves), or nothing."""
        port = self.server.server_address[1]
        elsewhere = f"https://127.0.0.1:{port}/login.php"
        return {
            "": ("/login.php", None),
            "http": (f"http://localhost:{port}/login.php", None),
            "host": (elsewhere, None),
            "port": (f"https://localhost:{port + 1}/login.php", None),
            "moves": ("/login.php", f"https://127.0.0.1:{port}/baska.php"),
            "formdata": ("/login.php", f"https://127.0.0.1:{port}/baska.php"),
        }[self.market.args.login_action]

    def login(self, form):
        user = form.get("username", [""])[0]
        password = form.get("password", [""])[0]
        args = self.market.args
        if "formdata" in form:
            self.market.log("POST", self.path, self.tls, None, "formdata-listener-ran")
        if user == args.user and password == args.password:
            token = secrets.token_hex(8)
            self.market.sessions[token] = user
            self.market.log("POST", self.path, self.tls, token, "login-ok", user)
            self.market.start_rival()
            self.redirect("/hesabim.php", headers=[("Set-Cookie", f"oturum={token}; HttpOnly; Path=/")])
        else:
            self.market.log("POST", self.path, self.tls, None, "login-failed", user)
            self.login_page("Kullanıcı adı veya şifre hatalı.")

    def product_page(self, session, product):
        args = self.market.args
        if args.price_page:
            elsewhere = price_pages.redirect(args.price_page, product)
            if elsewhere:
                self.redirect(elsewhere, 302)
                return
        if product == price_pages.OTHER_ID and product != self.product_id:
            # Another listing of the marketplace, always on sale: what reaches it is counted.
            price_text = "50,00"
        elif product == self.product_id:
            price_text = self.market.price_text()
        else:
            self.send_page("Bulunamadı", "<p>Ürün bulunamadı.</p>", status=404)
            return
        space = "\u00a0" if args.nbsp else " "
        if args.no_marker:
            price = f"<p>Güncel fiyat: {price_text} TL</p>"
        elif args.no_currency:
            price = f'<p class="en-yuksek">En Yüksek Teklif Sahibi:{space}{price_text}</p>'
        else:
            price = f'<p class="en-yuksek">En Yüksek Teklif Sahibi:{space}{price_text} TL</p>'
        bid = ""
        if self.market.auction_ended():
            bid = "<p>Açık artırma sona erdi.</p>"
        elif session and not args.no_bid_control:
            bid = f"""<form id="teklif_formu" method="post" action="/teklif.php">
  <input type="hidden" name="urun" value="{product}">
  <input type="submit" id="form_place_bid" value="Teklif Ver">
</form>"""
        elif not session:
            bid = '<p><a href="/login.php">Teklif vermek için giriş yapın</a></p>'
        description = "İşleyen, kurmalı, gümüş kasalı, ığdır işi zincirli."
        if args.hanging_image:
            description += '<img src="/asili.png" alt="">'
        title = "Antika cep saati"
        head = f"""<p>Ürün no: {product} · Kategori: Saat &amp; Müzik Kutusu</p>
<p>Açılış fiyatı 10 TL · Kalan süre: 2 gün 4 saat</p>"""
        if args.price_page and product == self.product_id:
            self.send_page(price_pages.title(args.price_page, title),
                           head + "\n" + price_pages.product_body(args.price_page, price, bid, price_text,
                                                                   product, self.server.server_address[1]))
            return
        self.send_page(title, f"""{head}
{price}
<p>Açıklama: {description}</p>
{bid}""")

    def listing(self, query, form):
        """The listing a bid or confirmation names: the address's id, else the form's
        last "urun" (as a PHP site reads a field sent twice)."""
        return query.get("id", form.get("urun", [self.product_id]))[-1]

    def confirmation_page(self, listing):
        said = price_pages.confirmation_text(self.market.args.price_page, self.market.price_text()) \
            if self.market.args.price_page else ""
        self.send_page("Teklif onayı", f"""{said}<p>Teklifinizi onaylıyor musunuz?</p>
<form method="post" action="/teklif_onay.php">
  <input type="hidden" name="urun" value="{html.escape(listing)}">
  <input type="submit" id="form_place_bid" value="Onayla">
</form>""")

    def confirm(self, session):
        if self.market.args.confirm_error:
            self.market.log("POST", self.path, self.tls, session, "confirm-error")
            self.send_page("Hata", "<p>Teklif şu anda alınamıyor.</p>", status=500)
            return
        self.market.raise_price()
        with self.market.lock:
            self.market.confirmations += 1
            confirmations = self.market.confirmations
        self.market.log("POST", self.path, self.tls, session, "confirm")
        self.redirect("/teklif_sonuc.php")
        self.wfile.flush()
        self.market.log("POST", self.path, self.tls, session, "confirm-served")
        outage = self.market.args.outage
        if outage and outage[0] == confirmations:
            threading.Thread(target=self.server.refuse_connections, args=(outage[1],), daemon=True).start()


class Server(ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, address, market, context):
        super().__init__(address, Handler)
        self.market = market
        self.context = context
        self.connections = set()
        self.connections_lock = threading.Lock()
        self.outage = threading.Lock()

    def finish_request(self, request, client_address):
        try:
            first = request.recv(1, socket.MSG_PEEK)
            if first == b"\x16":
                request = self.context.wrap_socket(request, server_side=True)
        except (ssl.SSLError, OSError):
            self.market.log("-", "-", True, None, "tls-handshake-failed")
            return
        with self.connections_lock:
            self.connections.add(request)
        try:
            super().finish_request(request, client_address)
        finally:
            with self.connections_lock:
                self.connections.discard(request)

    def handle_error(self, request, client_address):
        # The browser gave up on an answer (a page cancelled by the next one), or the
        # connection was dropped on purpose: no fault here.
        error = sys.exc_info()[1]
        if isinstance(error, (ConnectionError, ssl.SSLError)) or (
                isinstance(error, OSError) and error.errno in (errno.EBADF, errno.ENOTCONN)):
            return
        super().handle_error(request, client_address)

    def refuse_connections(self, seconds):
        """Stops listening and drops the open connections for `seconds`: a new
        connection is refused meanwhile, as when the site is down. The port stays
        bound all along, so nothing else can take it. One outage at a time."""
        with self.outage:
            self.drop_connections()
            self.shutdown()
            self.socket.close()
            # Whatever was accepted while the loop came to its end.
            self.drop_connections()
            self.socket = socket.socket(self.address_family, self.socket_type)
            self.server_bind()
            time.sleep(seconds)
            self.server_activate()
            self.serve_in_background()

    def drop_connections(self):
        with self.connections_lock:
            for connection in self.connections:
                try:
                    socket.socket.shutdown(connection, socket.SHUT_RDWR)
                except OSError:
                    pass

    def serve_in_background(self):
        # A short poll keeps the start of an outage short.
        threading.Thread(target=self.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True).start()


class HttpError:
    """--http-error PATH=STATUS*COUNT: the first COUNT answers for PATH get STATUS;
    with COUNT written as SECONDSs, every answer for SECONDS from the first one."""

    def __init__(self, text):
        self.path, _, answer = text.partition("=")
        status, _, count = answer.partition("*")
        self.status = int(status)
        self.seconds = float(count[:-1]) if count.endswith("s") else None
        self.left = int(count or "1") if self.seconds is None else 0
        self.until = None

    def take(self, now):
        if self.seconds is not None:
            if self.until is None:
                self.until = now + self.seconds
            return self.status if now < self.until else None
        if self.left <= 0:
            return None
        self.left -= 1
        return self.status


def outage(text):
    bids, _, seconds = text.partition("*")
    return int(bids), float(seconds)


def product_number(text):
    if not re.fullmatch(r"[0-9]{1,12}", text):
        raise argparse.ArgumentTypeError(f"not a product number: {text!r}")
    return text


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--log")
    parser.add_argument("--cert", help="PEM certificate (made afresh when missing)")
    parser.add_argument("--key")
    parser.add_argument("--user", default="demo")
    parser.add_argument("--password", default="demo-şifre")
    parser.add_argument("--product-id", type=product_number, default=PRODUCT_ID, metavar="ID",
                        help="the number of the one product on sale (urun.php?id=ID)")
    parser.add_argument("--start-price", type=float, default=125.50)
    parser.add_argument("--increment", type=float, default=10.0)
    parser.add_argument("--rival-every", type=float, default=0,
                        help="seconds between a rival's bids, from the first login on")
    parser.add_argument("--slow", type=float, default=0, help="seconds every page takes")
    parser.add_argument("--no-bid-control", action="store_true")
    parser.add_argument("--no-marker", action="store_true")
    parser.add_argument("--no-currency", action="store_true")
    parser.add_argument("--thousands", action="store_true", help="write prices as 1.250,00")
    parser.add_argument("--nbsp", action="store_true", help="a no-break space before the price")
    parser.add_argument("--confirm-error", action="store_true")
    parser.add_argument("--cacheable-pages", action="store_true",
                        help="pages say they stay fresh for ten minutes, as a careless site's might")
    parser.add_argument("--login-action", choices=["", "http", "host", "port", "moves", "formdata"], default="",
                        help="the login form posts over http, to 127.0.0.1, or to the next port; or a page"
                             " script moves it to 127.0.0.1 once the user name is filled in, or as the form is"
                             " submitted (formdata)")
    parser.add_argument("--price-page", choices=sorted(price_pages.PAGES),
                        help="the product page as one of the price rule's corpus pages (tools/price_pages.py),"
                             " and its confirmation page where the corpus has one")
    parser.add_argument("--end-session-after", type=int, default=0, metavar="N",
                        help="a session ends once it has been shown N product pages")
    parser.add_argument("--ended-session", choices=["login", "page"], default="login",
                        help="what an ended session's product page request gets: the login page (a redirect),"
                             " or the page without a bid control, as for a visitor")
    parser.add_argument("--hanging-image", action="store_true",
                        help="the product page shows an image whose answer never comes")
    parser.add_argument("--slow-product", type=float, default=0, help="seconds the product page takes")
    parser.add_argument("--auction-ends-after", type=int, default=0, metavar="N",
                        help="the auction ends after N confirmed bids: the product page says so, without a bid control")
    parser.add_argument("--reset-bid", type=int, default=0, metavar="N",
                        help="the first N bids' connections are reset before any answer")
    parser.add_argument("--chaos", type=int, metavar="SEED",
                        help="faults come and go at random, one at a time (error answers, refused connections, held or"
                             " slow product pages, ended sessions, failed or reset bids, a removed product, an ended"
                             " auction), each logged as it starts and ends")
    parser.add_argument("--http-error", type=HttpError, action="append", default=[], metavar="PATH=STATUS*COUNT",
                        help="the first COUNT requests for PATH (e.g. /urun.php=503*2) get that error status; or"
                             " with COUNT as SECONDSs (/urun.php=502*60s), every request for that long from the first")
    parser.add_argument("--retry-after", metavar="VALUE",
                        help="error answers carry this Retry-After header (seconds, or a date)")
    parser.add_argument("--outage", type=outage, metavar="BIDS*SECONDS",
                        help="after BIDS confirmed bids the site is down for SECONDS: connections are refused")
    args = parser.parse_args()

    # Without --cert, the certificate lives in a folder of its own, gone with the process.
    folder = tempfile.mkdtemp(prefix="marketplace-")
    args.cert = args.cert or os.path.join(folder, "cert.pem")
    args.key = args.key or os.path.join(folder, "key.pem")
    if not os.path.exists(args.cert):
        make_certificate(args.cert, args.key)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)

    market = Market(args)
    server = Server(("127.0.0.1", args.port), market, context)
    server.serve_in_background()
    if args.chaos is not None:
        market.chaos.start(server, args.chaos)
    print(f"READY port={server.server_address[1]} cert={args.cert}", flush=True)
    threading.Thread(target=watch_parent, args=(folder,), daemon=True).start()
    sys.stdin.read()
    server.shutdown()
    shutil.rmtree(folder, ignore_errors=True)


def watch_parent(folder):
    """Ends the process when whoever started it is gone, even if standard input stays open."""
    parent = os.getppid()
    while os.getppid() == parent:
        time.sleep(0.5)
    shutil.rmtree(folder, ignore_errors=True)
    os._exit(0)


if __name__ == "__main__":
    main()
