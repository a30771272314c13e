#pragma once

#include <string>

class wxWebView;

// Makes the engine trust the simulated marketplace's certificate for localhost,
// for this test only. Call before the first https load.
void TrustCertificateForLocalhost(wxWebView* view, const std::string& certificate_file);
