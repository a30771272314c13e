#pragma once

#include <string>
#include <vector>

// Makes the program's browser engine trust the simulated marketplace's own
// certificate, for localhost and nothing else. For the demo and the tests only:
// the program itself trusts what the system trusts. Call before the first https
// load. WebView2 trusts what Windows trusts and nothing else: there the
// certificate must already be among the user's or the machine's trusted roots
// (a Windows runner's workflow puts it there), and this only checks that it is.
void TrustCertificateForLocalhost(const std::string& certificate_file);

// The simulator's switches that choose its certificate: none on Debian, where it
// makes one afresh for each run; on Windows, the one Windows trusts, named by
// VELMORA_TEST_CERTIFICATE and VELMORA_TEST_KEY (PEM files).
[[nodiscard]] std::vector<std::string> SimulatorCertificateArguments();
