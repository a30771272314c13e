#include "app/command_line.h"

#include <wx/cmdline.h>
#include <wx/msgout.h>

#include <iostream>
#include <memory>

#include "app/version.h"

namespace {

constexpr int kUsageError = 2;

// Messages go to the terminal: the window, and with it any box, is not open yet.
class StderrForMessages {
 public:
  StderrForMessages() : previous_(wxMessageOutput::Set(&stderr_)) {}
  StderrForMessages(const StderrForMessages&) = delete;
  StderrForMessages& operator=(const StderrForMessages&) = delete;
  ~StderrForMessages() { wxMessageOutput::Set(previous_); }

 private:
  wxMessageOutputStderr stderr_;
  wxMessageOutput* previous_;
};

}  // namespace

std::optional<int> HandleCommandLine(int argc, char** argv) {
  const StderrForMessages messages;
  wxCmdLineParser parser(argc, argv);
  parser.SetLogo("Velmora bids for you on one product of an online auction marketplace.");
  parser.AddSwitch("h", "help", "show this help and exit", wxCMD_LINE_OPTION_HELP);
  parser.AddSwitch("", "version", "show the version and exit");
  switch (parser.Parse(false)) {
    case -1:
      std::cout << parser.GetUsageString().utf8_string();
      return 0;
    case 0:
      break;
    default:
      std::cerr << "Try '" << (argc > 0 ? argv[0] : "velmora") << " --help' for the options.\n";
      return kUsageError;
  }
  if (parser.Found("version")) {
    std::cout << "velmora " << GetVersionText() << "\n";
    return 0;
  }
  return std::nullopt;
}
