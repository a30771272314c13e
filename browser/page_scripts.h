#pragma once

#include <string>
#include <string_view>

#include "browser/press_rule.h"

// The scripts the browser adapter runs on a page. Each evaluates to an object:
// {ok: true, text: <string or null>, ...} or {ok: false, error: <message>}.
// Each first checks that the page is still on the origin of `expected_url`, the
// address the caller saw, so that nothing (a password least of all) lands on a
// page that replaced it in the meantime.

// The script every top-level document must run when it is created, before any
// of the page's own scripts, in the world the scripts below run in: it keeps the
// functions they rely on where the page cannot change them, even in the page's
// own world. The scripts below call nothing else; where it did not run, they
// answer that the page is not ready.
[[nodiscard]] const std::string& DocumentStartScript();

// Sets the value of the element with id `id`.
[[nodiscard]] std::string SetValueScript(std::string_view expected_url, std::string_view id, std::string_view value);

// Presses the submit control with id `id` when the press rule (press_rule.h) lets
// it; text is the outcome's name (PressOutcomeName), detail what it names.
[[nodiscard]] std::string PressScript(std::string_view expected_url, std::string_view id, const PressGuard& guard);

// Reads where the form with id `id` submits to, resolved against the page; text is
// null when there is no such element or it is not a form. Read through the form
// type itself, so that a field named "action" inside the form cannot stand in.
[[nodiscard]] std::string FormActionScript(std::string_view expected_url, std::string_view id);

// Submits the form with id `id` when it submits to the origin of `destination`,
// read as FormActionScript reads it; text is "sent" then, "elsewhere" when it
// would submit elsewhere (and nothing was sent).
[[nodiscard]] std::string SubmitFormScript(std::string_view expected_url, std::string_view id,
                                           std::string_view destination);

// Reads the page's text twice (BrowserPort::PageText), up to the first element
// with id `control_id`: what is shown (text) and the whole text (whole); text is
// null when the document has no body; mark, what tells this document from another
// (PressGuard::document_mark); took, the milliseconds it took in the page.
[[nodiscard]] std::string PageTextScript(std::string_view expected_url, std::string_view control_id);
