/*
 * Makes the program's own WebKit web context accept the certificate in one PEM file for the host
 * localhost and for no other; the simulator needs no extra arguments for it here.
 */
#include "harness/certificate_trust.h"

#include <webkit2/webkit2.h>

#include <stdexcept>

#include "webkit/webview_port.h"

void TrustCertificateForLocalhost(const std::string& certificate_file) {
  GError* error = nullptr;
  GTlsCertificate* certificate = g_tls_certificate_new_from_file(certificate_file.c_str(), &error);
  if (!certificate) {
    const std::string message = error->message;
    g_error_free(error);
    throw std::runtime_error("cannot read the test certificate: " + message);
  }
  webkit_web_context_allow_tls_certificate_for_host(ProgramWebContext(), certificate, "localhost");
  g_object_unref(certificate);
}

std::vector<std::string> SimulatorCertificateArguments() { return {}; }
