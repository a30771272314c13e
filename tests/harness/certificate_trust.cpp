/*
 * Reads a certificate file and allows that certificate for localhost in the web context behind the
 * view; an unreadable file throws.
 */
#include "tests/harness/certificate_trust.h"

#include <webkit2/webkit2.h>
#include <wx/webview.h>

#include <stdexcept>

void TrustCertificateForLocalhost(wxWebView* view, const std::string& certificate_file) {
  GError* error = nullptr;
  GTlsCertificate* certificate = g_tls_certificate_new_from_file(certificate_file.c_str(), &error);
  if (!certificate) {
    // The message belongs to the GError, so it is copied before the error is freed.
    const std::string message = error->message;
    g_error_free(error);
    throw std::runtime_error("cannot read the test certificate: " + message);
  }
  auto* web_view = static_cast<WebKitWebView*>(view->GetNativeBackend());
  webkit_web_context_allow_tls_certificate_for_host(webkit_web_view_get_context(web_view), certificate, "localhost");
  g_object_unref(certificate);
}
