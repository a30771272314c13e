// velmora_claim_holder FILE READY: claims the settings file FILE, then makes the
// file READY and waits to be ended, as a window that is killed would.
#include <windows.h>

#include <fstream>

#include "settings/settings_file_claim.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    return 2;
  }
  const SettingsFileClaim claim(argv[1]);
  std::ofstream(argv[2]) << "claimed\n";
  Sleep(INFINITE);
  return 0;
}
