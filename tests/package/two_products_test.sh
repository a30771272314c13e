#!/usr/bin/env bash
# Two products at once: two windows, each on a settings file of its own
# (--settings), run side by side and each bids on its own product. The demo program
# is the window against a simulated marketplace of its own; one demo's marketplace
# sells product 42, the other's 77, and each window's address names its own.
# "Başlat" is pressed in each window, found by its caption, and each marketplace
# must see confirmed bids, with every product page asked for being its own product;
# both windows still run and their captions name their files. Runs on a display
# and session bus of its own (see CMakeLists.txt) and reads the windows through
# the accessibility bus.
#   two_products_test.sh VELMORA_DEMO
set -uo pipefail
demo=$1
# shellcheck source=tests/package/checks.sh
. "$(dirname "$0")/checks.sh"
# shellcheck source=tests/package/window_test.sh
. "$(dirname "$0")/window_test.sh"

# Each window: its settings file's name, and its product.
names=(a.ini b.ini)
products=(42 77)
for i in 0 1; do
  "$demo" --settings "$work/${names[i]}" --product-id "${products[i]}" >"$work/$i.out" 2>&1 &
  pids+=($!)
done

# caption_of NAME: a regular expression for the caption of the window on NAME.
caption_of() { echo ".* otomatik teklif \(${1//./\\.}\)"; }
for i in 0 1; do
  check "the window on ${names[i]} opens and starts" \
    "$status_of_window" --window "$(caption_of "${names[i]}")" wait "Hazır   ver:.*" press "Başlat"
done

# bids_on LOG PRODUCT: polled, with a generous bound, until the marketplace's
# request log LOG has two confirmed bids; every product page asked for of it is
# PRODUCT's (its marketplace has no other, so a bid on another is never made).
bids_on() {
  local log=$1 product=$2 confirmed
  for _ in $(seq 900); do
    confirmed=$(awk -F'\t' '$6 == "confirm"' "$log" 2>/dev/null | wc -l)
    [ "$confirmed" -ge 2 ] && break
    sleep 0.2
  done
  local others
  others=$(awk -F'\t' -v own="/urun.php?id=$product" '$3 ~ /^\/urun\.php/ && $3 != own' "$log" 2>/dev/null)
  if [ "$confirmed" -lt 2 ] || [ -n "$others" ]; then
    echo "confirmed bids: $confirmed; pages of other products: ${others:-none}"
    return 1
  fi
}
for i in 0 1; do
  # The demo says where its marketplace writes down the requests it gets.
  log=$(sed -n 's/.*its requests: //p' "$work/$i.out")
  if [ -z "$log" ]; then
    fail "the demo on ${names[i]} names its request log: $(cat "$work/$i.out")"
    continue
  fi
  check "the window on ${names[i]} bids on product ${products[i]}" bids_on "$log" "${products[i]}"
done

for i in 0 1; do
  check "the window on ${names[i]} still runs" kill -0 "${pids[i]}"
  check "its caption names ${names[i]}" "$status_of_window" caption "$(caption_of "${names[i]}")"
done
summary two_products
