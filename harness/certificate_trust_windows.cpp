/*
 * Checks, without changing anything on the machine, that Windows already trusts the test
 * certificate as a TLS server for localhost. The PEM text is decoded to DER, made into a
 * certificate context, built into a chain and held against the SSL policy; a failure at any of
 * these stages throws. The simulator is told which certificate and key to serve through two
 * environment variables.
 */
#include <windows.h>

#include <wincrypt.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "harness/certificate_trust.h"
#include "harness/environment.h"

namespace {

// Lets unique_ptr release the context through the Windows call that belongs to it, on the throwing
// paths too.
struct CertificateFree {
  void operator()(PCCERT_CONTEXT certificate) const { CertFreeCertificateContext(certificate); }
};
struct ChainFree {
  void operator()(PCCERT_CHAIN_CONTEXT chain) const { CertFreeCertificateChain(chain); }
};

}  // namespace

void TrustCertificateForLocalhost(const std::string& certificate_file) {
  std::ifstream file(certificate_file, std::ios::binary);
  const std::string pem{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  DWORD size = 0;
  // With no output buffer the call only reports the decoded size, which the second call then
  // fills. An unreadable file gives an empty string and ends in the same error.
  if (pem.empty() || !CryptStringToBinaryA(pem.data(), static_cast<DWORD>(pem.size()), CRYPT_STRING_BASE64HEADER,
                                           nullptr, &size, nullptr, nullptr)) {
    throw std::runtime_error("cannot read the test certificate " + certificate_file);
  }
  std::string der(size, '\0');
  CryptStringToBinaryA(pem.data(), static_cast<DWORD>(pem.size()), CRYPT_STRING_BASE64HEADER,
                       reinterpret_cast<BYTE*>(der.data()), &size, nullptr, nullptr);
  const std::unique_ptr<const CERT_CONTEXT, CertificateFree> certificate(CertCreateCertificateContext(
      X509_ASN_ENCODING, reinterpret_cast<const BYTE*>(der.data()), static_cast<DWORD>(der.size())));
  CERT_CHAIN_PARA chain_para{};
  chain_para.cbSize = sizeof(chain_para);
  PCCERT_CHAIN_CONTEXT chain_context = nullptr;
  // The context is null when the bytes are no certificate, so it is tested before the chain is
  // asked for.
  if (!certificate ||
      !CertGetCertificateChain(nullptr, certificate.get(), nullptr, nullptr, &chain_para, 0, nullptr, &chain_context)) {
    throw std::runtime_error("cannot check the test certificate " + certificate_file);
  }
  const std::unique_ptr<const CERT_CHAIN_CONTEXT, ChainFree> chain(chain_context);
  // pwszServerName is a pointer to non-const text, so the name needs an array of its own.
  wchar_t localhost[] = L"localhost";
  SSL_EXTRA_CERT_CHAIN_POLICY_PARA ssl{};
  ssl.cbSize = sizeof(ssl);
  ssl.dwAuthType = AUTHTYPE_SERVER;
  ssl.pwszServerName = localhost;
  CERT_CHAIN_POLICY_PARA policy{};
  policy.cbSize = sizeof(policy);
  policy.pvExtraPolicyPara = &ssl;
  CERT_CHAIN_POLICY_STATUS status{};
  status.cbSize = sizeof(status);
  // The return value only says that the check could be made; the verdict, such as an untrusted
  // root or a wrong host name, is in dwError.
  if (!CertVerifyCertificateChainPolicy(CERT_CHAIN_POLICY_SSL, chain.get(), &policy, &status) || status.dwError != 0) {
    throw std::runtime_error("Windows does not trust the test certificate " + certificate_file +
                             " for localhost: import it into the trusted root certificates first");
  }
}

std::vector<std::string> SimulatorCertificateArguments() {
  return {"--cert", RequiredEnvironment("VELMORA_TEST_CERTIFICATE", "the test certificate that Windows trusts (PEM)"),
          "--key", RequiredEnvironment("VELMORA_TEST_KEY", "the test certificate's key (PEM)")};
}
