#pragma once

#include <string>
#include <string_view>

// The scripts the browser adapter runs on a page. Each evaluates to an object:
// {ok: true, text: <string or null>, ...} or {ok: false, error: <message>}.
// Each first checks that the page is still on the origin of `expected_url`, the
// address the caller saw, so that nothing (a password least of all) lands on a
// page that replaced it in the meantime.

enum class ElementAction { SetValue, Click };

// Runs `action` on the element with id `id`; `value` is used by SetValue only.
[[nodiscard]] std::string ElementScript(std::string_view expected_url, std::string_view id, ElementAction action,
                                        std::string_view value = {});

// Reads where the form with id `id` submits to, resolved against the page; text is
// null when there is no such element or it is not a form. Read through the form
// type itself, so that a field named "action" inside the form cannot stand in.
[[nodiscard]] std::string FormActionScript(std::string_view expected_url, std::string_view id);

// Submits the form with id `id` when it submits to the origin of `destination`,
// read as FormActionScript reads it; text is "sent" then, "elsewhere" when it
// would submit elsewhere (and nothing was sent).
[[nodiscard]] std::string SubmitFormScript(std::string_view expected_url, std::string_view id,
                                           std::string_view destination);

// Reads the page's text twice (BrowserPort::PageText): what is shown (text) and
// the whole text (whole); text is null when the document has no body.
[[nodiscard]] std::string PageTextScript(std::string_view expected_url);
