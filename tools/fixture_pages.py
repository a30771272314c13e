"""Pages the simulated marketplace's server also answers, which no marketplace has:
fixtures for the browser adapter's and the window's tests (a form that echoes what
it was sent, frames, slow and frozen pages, a document that is not HTML, the
product page inside a frame, pages whose scripts lie to the browser's)."""

import time

import hostile_pages


def serve(handler, route, query, form, session):
    """Answers the request when it asks for a fixture page; False when it does not."""
    if route == ("GET", "/cerceve.php"):
        handler.market.log(route[0], handler.path, handler.tls, session)
        handler.send_page("Ürün", f'<iframe id="urun" src="/urun.php?id={handler.product_id}" width="700" height="400"></iframe>')
    elif route == ("GET", "/hileli.php"):
        found = hostile_pages.page(query.get("sayfa", [""])[0], handler.market.price_text(), handler.product_id,
                                   handler.server.server_address[1])
        if found is None:
            return False
        handler.market.log(route[0], handler.path, handler.tls, session, "hostile")
        handler.send_page(*found)
    elif route == ("GET", "/yanki.php"):
        handler.market.log(route[0], handler.path, handler.tls, session)
        form_method = "post" if query.get("method") == ["post"] else "get"
        # With frame=1 the page keeps sending a frame inside it somewhere new, also
        # while the form's answer is on its way.
        frame = ('<iframe id="kare" src="/kare.php"></iframe><script>setInterval(function () {'
                 ' document.getElementById("kare").src = "/kare.php?n=" + Math.random(); }, 20);</script>'
                 if query.get("frame") == ["1"] else "")
        delay = "?gecikme=0.5" if frame else ""
        handler.send_page("Yankı", f"""<form id="yanki" method="{form_method}" action="/echo.php{delay}">
  <input id="x" name="x"></form>{frame}""")
    elif route == ("GET", "/kare.php"):
        handler.market.log(route[0], handler.path, handler.tls, session, "frame")
        handler.send_page("Kare", "")
    elif route == ("GET", "/yavas.php"):
        handler.market.log(route[0], handler.path, handler.tls, session, "slow")
        time.sleep(1.5)
        handler.send_page("Yavaş", "<p>Nihayet.</p>")
    elif route == ("GET", "/donuk.php"):
        # 0.1 s after it has loaded, the page is busy for 20 s and answers nothing.
        handler.market.log(route[0], handler.path, handler.tls, session)
        handler.send_page("Donuk", '<script>onload = function () { setTimeout(function () {'
                          ' var end = Date.now() + 20000; while (Date.now() < end) {} }, 100); };</script>')
    elif route == ("GET", "/belge.xml"):
        handler.market.log(route[0], handler.path, handler.tls, session)
        handler.send_bytes("application/xml", b'<?xml version="1.0"?><fiyat>En Yuksek Teklif Sahibi: 5,00 TL</fiyat>')
    elif route == ("GET", "/echo.php"):
        handler.market.log(route[0], handler.path, handler.tls, session, "echo", query.get("x", [""])[0])
        handler.send_page("Yankı", "<p>Alındı.</p>")
    elif route == ("POST", "/echo.php"):
        handler.market.log(route[0], handler.path, handler.tls, session, "echo", form.get("x", [""])[0])
        time.sleep(float(query.get("gecikme", ["0"])[0]))
        handler.send_page("Yankı", '<p>Alındı.</p><input id="x">')
    else:
        return False
    return True
