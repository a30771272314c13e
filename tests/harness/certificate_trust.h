#pragma once

#include <string>

class wxWebView;

// Makes the browser engine trust the simulated marketplace's own certificate, for
// localhost and nothing else. For the demo and the tests only: the program itself
// trusts what the system trusts. Call before the first https load.
void TrustCertificateForLocalhost(wxWebView* view, const std::string& certificate_file);
