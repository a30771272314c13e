#include "app/command_line.h"

#include <wx/cmdline.h>
#include <wx/msgout.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/version.h"
#include "core/text_excerpt.h"
#include "settings/config_paths.h"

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

// The options GTK reads when it starts, and whether each takes a value.
struct ToolkitOption {
  std::string_view name;
  bool takes_value;
};
constexpr ToolkitOption kToolkitOptions[] = {
    {"--display", true},    {"--class", true},        {"--name", true},
    {"--gtk-module", true}, {"--gtk-debug", true},    {"--gtk-no-debug", true},
    {"--gdk-debug", true},  {"--gdk-no-debug", true}, {"--g-fatal-warnings", false},
};

// The command line without the toolkit's options, which are not ours to judge.
std::vector<char*> OwnArguments(int argc, char** argv) {
  std::vector<char*> own;
  for (int i = 0; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const auto option = std::find_if(std::begin(kToolkitOptions), std::end(kToolkitOptions), [&](const auto& o) {
      return argument == o.name || (o.takes_value && argument.starts_with(std::string(o.name) + "="));
    });
    if (i == 0 || option == std::end(kToolkitOptions)) {
      own.push_back(argv[i]);
    } else if (option->takes_value && argument == option->name) {
      ++i;
    }
  }
  return own;
}

}  // namespace

std::optional<int> HandleCommandLine(int argc, char** argv, std::string_view engine_version) {
  const StderrForMessages messages;
  // The arguments are UTF-8 (on Windows the program's entry makes them so); one
  // that is not is read in the locale's encoding.
  std::vector<std::wstring> own;
  for (const char* argument : OwnArguments(argc, argv)) {
    const wxString text = wxString::FromUTF8(argument);
    own.push_back((text.empty() ? wxString(argument) : text).ToStdWstring());
  }
  std::vector<wchar_t*> arguments;
  for (std::wstring& argument : own) {
    arguments.push_back(argument.data());
  }
  wxCmdLineParser parser(static_cast<int>(arguments.size()), arguments.data());
  parser.SetLogo("Velmora bids for you on one product of an online auction marketplace.");
  parser.AddSwitch("h", "help", "show this help and exit", wxCMD_LINE_OPTION_HELP);
  parser.AddSwitch("", "version", "show the version and exit");
  parser.AddOption("", "settings",
                   "the settings file to work with instead of the default one; each settings file has a window of its "
                   "own, whose caption names it",
                   wxCMD_LINE_VAL_STRING);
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
    std::cout << "velmora " << GetVersionText() << "\n" << engine_version << "\n";
    return 0;
  }
  if (wxString file; parser.Found("settings", &file) && !ChooseSettingsFile(file.utf8_string())) {
    return kUsageError;
  }
  return std::nullopt;
}

bool ChooseSettingsFile(const std::string& path) {
  std::error_code ignored;
  // The path is UTF-8: a narrow path is the code page's on Windows.
  if (path.empty() || std::filesystem::is_directory(std::u8string(path.begin(), path.end()), ignored)) {
    std::cerr << "--settings needs a file, not " << QuotedExcerpt(path) << ".\n";
    return false;
  }
  UseSettingsFile(path);
  return true;
}
