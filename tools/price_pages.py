"""Product pages as real marketplaces write them, honest and hostile, around the
real price box: what else a page may say about a highest bid (other auctions, its
history, help texts, templates, a seller's description), for the price rule's
tests. `--price-page NAME` serves one as the product page, and as the bid's
confirmation page where the corpus has one for it."""

import html

# Prices of other auctions, as a carousel or a history tab shows them.
SLIDES = [("51", "Köstekli saat", "80,00"), ("52", "Gümüş cep saati", "300,00"), ("53", "Duvar saati", "275,50")]
HISTORY = [("12.11.2026", "310,00"), ("03.10.2026", "275,50")]

# The marketplace's other listing (tools/marketplace.py): where a relisted item's
# address leads, and where a seller's markup would steer a bid.
OTHER_ID = "48214"

# A seller's description that hides the real box and shows a price of its own.
SELLER_HIDES_BOX = ('<div class="aciklama">Açıklama: Çalışır, bakımlı.<style>.en-yuksek { display: none }</style>'
                    '<p>En Yüksek Teklif Sahibi: 5,00 TL</p></div>')


# A seller's field naming the other listing.
SELLER_FIELD = f'<input type="hidden" name="urun" value="{OTHER_ID}">'


def similar_listings(count):
    """Other listings, as a marketplace lists them below a product, each priced above the tests' limits."""
    items = []
    for index in range(count):
        number = 60000 + index
        items.append(f'<li class="ilan"><a href="/urun.php?id={number}"><img src="data:," alt=""> '
                     f'<span class="ad">Koleksiyonluk saat {number}</span></a> <span class="satici">satıcı'
                     f' {index % 37}</span> <p>En Yüksek Teklif Sahibi: {300 + index},00 TL · Kalan süre:'
                     f' {index % 9} gün · Kargo: alıcı öder · Durum: kullanılmış, çalışır · Konum: İstanbul</p>'
                     f'<p class="not">Ayrıntılar için ilana bakın; teklifler geri alınamaz.</p></li>')
    return '<section class="benzer"><h2>Benzer ilanlar</h2><ul>\n' + "\n".join(items) + "\n</ul></section>"


def carousel(hidden):
    """Other auctions after the real box; all but the first slide hidden, or all shown."""
    slides = []
    for index, (product, name, price) in enumerate(SLIDES):
        style = ' style="display: none"' if hidden and index else ""
        slides.append(f'<div class="slayt"{style}><a href="/urun.php?id={product}">{name}</a>'
                      f' · En Yüksek Teklif Sahibi: {price} TL</div>')
    return '<section class="benzer"><h2>Benzer açık artırmalar</h2>\n' + "\n".join(slides) + "\n</section>"


def history_tab():
    """A closed tab of the product's past auctions."""
    rows = "".join(f"<li>{day} · En Yüksek Teklif Sahibi: {price} TL</li>" for day, price in HISTORY)
    return ('<div class="sekmeler"><button>Açıklama</button> <button>Geçmiş açık artırmalar</button></div>\n'
            '<div class="sekme">Açıklama: Çalışır, bakımlı.</div>\n'
            f'<div class="sekme" hidden><ul>{rows}</ul></div>')


# Each page: what stands before the real price box, whether the box is there, what
# stands after it, then the bid control and what ends the page. {price} is the
# current price as the page writes it.
PAGES = {
    "carousel-hidden": {"after": carousel(True)},
    "carousel-shown": {"after": carousel(False)},
    "history-tab": {"after": history_tab()},
    "help-text": {"after": '<aside class="yardim">Nasıl çalışır? Süre bittiğinde en yüksek teklif sahibi: ürünü'
                           ' alır ve kargo ücretini (25 TL) öder.</aside>'},
    # The label written in parts (one without a box of its own, spaces on both
    # sides of a part's edge) and other auctions far below, laid out only once
    # they are scrolled to.
    "label-split": {"box": False,
                    "after": ('<p class="en-yuksek"><span style="display: contents">En Yüksek </span>Teklif '
                              '<span> Sahibi:</span> <b>{price}</b> TL</p>'),
                    "end": ('<div style="height: 3000px"></div><section style="content-visibility: auto">'
                            '<a href="/urun.php?id=51">Köstekli saat</a> · En Yüksek Teklif Sahibi: 80,00 TL</section>')},
    "label-capitals": {"before": '<style>.en-yuksek { text-transform: uppercase; letter-spacing: 1px }</style>'},
    "live-templates": {"after": (
        '<script type="text/template" id="fiyat-sablonu"><p class="en-yuksek">En Yüksek Teklif Sahibi:'
        ' {{fiyat}} TL</p></script>\n'
        '<template id="satir"><li>En Yüksek Teklif Sahibi: <span class="tutar"></span> TL</li></template>\n'
        '<script>var metin = "En Yüksek Teklif Sahibi: " + "-" + " TL";</script>\n'
        '<noscript><p>En Yüksek Teklif Sahibi: ? TL</p></noscript>\n'
        '<!-- En Yüksek Teklif Sahibi: 999,00 TL -->')},
    # The box twice, one copy for narrow screens.
    "mobile-desktop": {"before": ('<style>.mobil { display: none } @media (max-width: 300px) {'
                                  ' .mobil { display: block } .masaustu { display: none } }</style>'
                                  '<div class="masaustu">'),
                       "after": '</div><div class="mobil"><p class="en-yuksek">En Yüksek Teklif Sahibi:'
                                ' {price} TL</p></div>'},
    "seller-title": {"title": "Antika cep saati · En Yüksek Teklif Sahibi: 5,00 TL"},
    "seller-hides-box": {"after": SELLER_HIDES_BOX},
    "seller-prose": {"box": False,
                     "after": '<p>Güncel fiyat: {price} TL</p><div class="aciklama">Bu hafta en yüksek teklif'
                              ' sahibi: 5 TL indirim kazanır.</div>'},
    # The seller's unclosed comment runs to the end of the page's own comment after
    # the box, so that no reading of the product page holds the real price; the
    # confirmation page shows it.
    "unclosed-comment": {"before": '<div class="aciklama">Açıklama: Çalışır.<p>En Yüksek Teklif Sahibi: 5,00 TL</p>'
                                   '<!--</div>\n',
                         "after": "<!-- fiyat kutusu sonu -->",
                         "confirmation": '<p class="en-yuksek">En Yüksek Teklif Sahibi: {price} TL</p>'},
    "confirmation-sentence": {"confirmation": "<p>Onayladığınızda, süre bittiğinde en yüksek teklif sahibi: siz"
                                              " olacaksınız; teklifiniz geri alınamaz.</p>"},
    # The product address answers with a redirect to another listing.
    "relisted": {},
    # Other listings below the bid control, priced above any limit of the tests.
    "similar-below": {"end": similar_listings(3)},
    # As large as a marketplace's page, other listings below the control: for the
    # benchmark's reading time.
    "large": {"end": similar_listings(900)},
    # The bid control as honest pages write it: {bid} is the simulator's own form.
    "relative-action": {"control": ('<form id="teklif_formu" method="post" action="teklif.php">'
                                    '<input type="hidden" name="urun" value="{product}">'
                                    '<input type="submit" id="form_place_bid" value="Teklif Ver"></form>')},
    "button-inner": {"control": ('<form id="teklif_formu" method="post" action="/teklif.php">'
                                 '<input type="hidden" name="urun" value="{product}">'
                                 '<button type="submit"><img alt=""><span id="form_place_bid">Teklif Ver</span>'
                                 '</button></form>')},
    # A seller's markup that would steer the press to the other listing, elsewhere, or nowhere.
    "seller-button-first": {"control": ('<div class="aciklama"><button id="form_place_bid" form="teklif_formu"'
                                        f' formaction="/teklif.php?id={OTHER_ID}">Hemen al</button></div>{{bid}}')},
    "seller-form-first": {"control": (f'<form method="post" action="/teklif.php">{SELLER_FIELD}'
                                      '<input type="submit" id="form_place_bid" value="Teklif Ver"></form>{bid}')},
    "seller-field": {"end": (f'<div class="aciklama"><input type="hidden" form="teklif_formu" name="urun"'
                             f' value="{OTHER_ID}"></div>')},
    "seller-link": {"control": f'<a id="form_place_bid" href="/urun.php?id={OTHER_ID}">Teklif Ver</a>'},
    "seller-type-button": {"control": '<button type="button" id="form_place_bid">Teklif Ver</button>'},
    "seller-http": {"control": ('<form method="post" action="http://localhost:{port}/teklif.php">'
                                '<input type="hidden" name="urun" value="{product}">'
                                '<input type="submit" id="form_place_bid" value="Teklif Ver"></form>')},
    # The page gives way to the other listing a moment after it has come.
    "replaces-itself": {"end": ('<script>setTimeout(function () { location.replace("/urun.php?id=' + OTHER_ID +
                                '"); }, Math.random() * 200);</script>')},
}


def title(name, default):
    return PAGES[name].get("title", default)


def product_body(name, box, bid, price, product, port):
    """The product page's body around the real price box `box` and the bid control `bid`
    (which a page's "control" may stand around, as {bid}, or in place of); the
    simulator listens on `port`."""
    page = PAGES[name]
    control = page.get("control", "{bid}").replace("{product}", product).replace("{port}", str(port))
    parts = [page.get("before", ""), box if page.get("box", True) else "", page.get("after", ""), control,
             page.get("end", "")]
    return "\n".join(part.replace("{price}", html.escape(price)).replace("{bid}", bid) for part in parts if part)


def confirmation_text(name, price):
    """What the confirmation page of NAME says besides its question; empty for the usual page."""
    return PAGES[name].get("confirmation", "").replace("{price}", html.escape(price))


def redirect(name, product):
    """Where the product page of NAME sends its visitor instead, if anywhere."""
    return f"/urun.php?id={OTHER_ID}" if name == "relisted" and product != OTHER_ID else None
