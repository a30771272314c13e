#pragma once

// The step armed on the browser's document-complete notification, named as the
// marketplace's Turkish pages are: each handles the page that has just finished.
enum class Step {
  None,      // disarmed: finished pages are passed over
  Login,     // the login page: fill in the user name and password, submit
  Adres,     // "address": the page after the login; open the product page
  Teklif,    // "bid": the product page; check the price, press the bid control
  Onay,      // "confirmation": the bid's confirmation page; press to confirm
  OnaySonu,  // "after the confirmation": back to the product page, start the wait
};
