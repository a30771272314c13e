#pragma once

#include <string>

// Makes the program's browser engine trust the simulated marketplace's own
// certificate, for localhost and nothing else. For the demo and the tests only:
// the program itself trusts what the system trusts. Call before the first https
// load.
void TrustCertificateForLocalhost(const std::string& certificate_file);
