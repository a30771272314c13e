/*
 * Parses a tool's first line into key and value pairs that Announced() looks up.
 */
#include "harness/tool_process.h"

#include <sstream>
#include <stdexcept>

void ToolProcess::ReadAnnouncement(const std::string& tool, const std::string& line) {
  std::istringstream words(line);
  std::string word;
  while (words >> word) {
    // Only the first equals sign splits, so "cert=/a=b" gives the key "cert" and the value "/a=b";
    // words without one, like READY itself, are passed over.
    if (const auto equals = word.find('='); equals != std::string::npos) {
      announced_[word.substr(0, equals)] = word.substr(equals + 1);
    }
  }
  if (!line.starts_with("READY")) {
    throw std::runtime_error(tool + " did not start: " + line);
  }
}

std::string ToolProcess::Announced(const std::string& key) const {
  const auto value = announced_.find(key);
  return value == announced_.end() ? "" : value->second;
}
