// velmora-demo [--settings FILE] [--product-id ID] [SIMULATOR OPTIONS]: the program
// against the simulated marketplace, started on a loopback port of this machine,
// trusting that marketplace's own certificate, with the demo's fields written into
// the settings file: a throwaway one, or FILE, read as velmora --settings reads it
// (FILE must not exist yet: the demo never writes over a settings file; its window
// has a lock and a caption of its own, so demos on several files run side by side). The marketplace sells product ID
// (42 when not given), which the address field names. The other options go to tools/marketplace.py.

#include <wx/app.h>

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/application.h"
#include "app/command_line.h"
#include "app/main_form.h"
#include "core/file_size_signal.h"
#include "harness/certificate_trust.h"
#include "harness/marketplace_server.h"
#include "harness/scoped_environment.h"
#include "harness/temporary_folder.h"
#include "settings/atomic_file.h"
#include "settings/config_paths.h"
#include "settings/ini_document.h"
#include "settings/stored_fields.h"
#include "webkit/webview_port.h"

namespace {

constexpr int kUsageError = 2;

// The value of `NAME VALUE` or `NAME=VALUE` at arguments[i], moving i onto the
// value; nothing when arguments[i] is another argument.
std::optional<std::string> OptionValue(std::string_view name, const std::vector<std::string>& arguments,
                                       std::size_t& i) {
  const std::string_view argument = arguments[i];
  if (argument == name) {
    return ++i < arguments.size() ? arguments[i] : "";
  }
  if (argument.starts_with(name) && argument.substr(name.size()).starts_with('=')) {
    return std::string(argument.substr(name.size() + 1));
  }
  return std::nullopt;
}

// The demo's fields, with the password in the clear as a user might have typed
// it into the file: it is sealed only if the user saves on closing.
std::string DemoSettings(const std::string& host, const std::string& product) {
  IniDocument settings;
  const auto write = [&](StoredField field, const std::string& text) {
    settings.Write(kSettingsSection, InfoOf(field).key, text);
  };
  write(StoredField::Wait, "2");
  write(StoredField::Address, "https://" + host + "/urun.php?id=" + product);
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
    // The simulator refuses an ID that is not a product number.
    std::string product = "42";
    for (std::size_t i = 0; i < options.size(); ++i) {
      product = OptionValue("--product-id", options, i).value_or(product);
    }
    server_ = std::make_unique<MarketplaceServer>(options);
    // A settings file of the user's, with their own address and password, is never
    // written over, nor used against the simulator.
    if (!CreateWholeFile(GetSettingsFileName(), DemoSettings(server_->Host(), product))) {
      std::cerr << "velmora-demo: " << GetSettingsFileName() << " exists; the demo writes its fields into a new file\n";
      return false;
    }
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
  // --settings is the program's, as velmora reads it; the rest goes on.
  const std::vector<std::string> arguments(argv, argv + argc);
  std::vector<char*> rest;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (const auto file = OptionValue("--settings", arguments, i)) {
      if (!ChooseSettingsFile(*file)) {
        return kUsageError;
      }
    } else {
      rest.push_back(argv[i]);
    }
  }
  int rest_count = static_cast<int>(rest.size());
  rest.push_back(nullptr);
  IgnoreFileSizeSignal();
  PrepareBrowserEngine();
  return wxEntry(rest_count, rest.data());
}
