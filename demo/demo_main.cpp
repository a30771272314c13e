// velmora-demo [SIMULATOR OPTIONS]: the program against the simulated marketplace,
// started on a loopback port of this machine, trusting that marketplace's own
// certificate, with the demo's fields loaded from a throwaway settings folder.
// The options go to tools/marketplace.py.

#include <wx/app.h>

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/main_form.h"
#include "app/settings/atomic_file.h"
#include "app/settings/config_paths.h"
#include "app/settings/ini_document.h"
#include "app/settings/stored_fields.h"
#include "browser/webview_port.h"
#include "core/file_size_signal.h"
#include "harness/certificate_trust.h"
#include "harness/marketplace_server.h"
#include "harness/scoped_environment.h"
#include "harness/temporary_folder.h"

namespace {

// The demo's fields, with the password in the clear as a user might have typed
// it into the file: it is sealed only if the user saves on closing.
std::string DemoSettings(const std::string& host) {
  IniDocument settings;
  const auto write = [&](StoredField field, const std::string& text) {
    settings.Write(kSettingsSection, InfoOf(field).key, text);
  };
  write(StoredField::Wait, "2");
  write(StoredField::Address, "https://" + host + "/urun.php?id=42");
  // Room for several rounds of bids and the rival's before the limit is passed.
  write(StoredField::Limit, "250");
  write(StoredField::User, "demo");
  write(StoredField::Password, "demo-şifre");
  return settings.Serialize();
}

}  // namespace

class DemoApp : public wxApp {
 public:
  bool OnInit() override {
    std::vector<std::string> options = {"--rival-every", "6"};
    for (int i = 1; i < argc; ++i) {
      options.push_back(argv[i].utf8_string());
    }
    server_ = std::make_unique<MarketplaceServer>(options);
    ReplaceFile(GetSettingsFileName(), DemoSettings(server_->Host()));
    std::cout << "Simulated marketplace on https://" << server_->Host()
              << " (demo / demo-şifre); its requests: " << server_->LogFile() << "\n"
              << "Press \"Başlat\" in the window: it logs in, bids, confirms, waits 2 seconds and reloads;\n"
              << "a rival bids every 6 seconds once you are logged in, and at 250 TL it stops and logs out.\n"
              << "Press \"Durdur\" to stop it yourself." << std::endl;

    TrustCertificateForLocalhost(server_->CertificateFile());
    return OpenMainWindow(server_->Host(), MakeWebViewBrowser) != nullptr;
  }

 private:
  TemporaryFolder config_;
  // Your own settings file and record of runs are not touched.
  ScopedEnvironment config_home_{"XDG_CONFIG_HOME", config_.Path()};
  ScopedEnvironment state_home_{"XDG_STATE_HOME", config_.Path()};
  std::unique_ptr<MarketplaceServer> server_;
};

wxIMPLEMENT_APP_NO_MAIN(DemoApp);

int main(int argc, char** argv) {
  IgnoreFileSizeSignal();
  PrepareBrowserEngine();
  return wxEntry(argc, argv);
}
