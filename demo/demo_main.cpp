// velmora-demo HOST CERTIFICATE: the program against the simulated marketplace on
// HOST (localhost:PORT), trusting that marketplace's own certificate.

#include <wx/app.h>

#include <iostream>

#include "app/application.h"
#include "app/main_form.h"
#include "browser/webview_port.h"
#include "demo/certificate_trust.h"

class DemoApp : public wxApp {
 public:
  bool OnInit() override {
    if (argc != 3) {
      std::cerr << "usage: velmora-demo HOST CERTIFICATE\n";
      return false;
    }
    TForm1* form = OpenMainWindow(argv[1].utf8_string(), MakeWebViewBrowser);
    TrustCertificateForLocalhost(WebViewOf(form->Browser()), argv[2].utf8_string());
    return true;
  }
};

wxIMPLEMENT_APP_NO_MAIN(DemoApp);

int main(int argc, char** argv) {
  PrepareBrowserEngine();
  return wxEntry(argc, argv);
}
