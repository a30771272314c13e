/*
 * Finds this process's descendants and adds up their CPU time and memory, all read from /proc. The
 * sums take the list of processes as it was when looked up; one that has ended since adds nothing.
 */
#include "bench/process_tree.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// The fields of /proc/PID/stat after the command name, which may hold spaces.
std::vector<std::string> StatFields(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(file, line);
  // The last parenthesis ends the name, as the name may hold some itself: "42 (a) b) S 7" gives
  // "S", "7", so the parent's id is field 1.
  const auto end_of_name = line.rfind(')');
  std::vector<std::string> fields;
  if (end_of_name == std::string::npos) {
    return fields;
  }
  std::istringstream rest(line.substr(end_of_name + 2));
  std::string field;
  while (rest >> field) {
    fields.push_back(field);
  }
  return fields;
}

}  // namespace

std::vector<pid_t> ProcessTree(const std::vector<pid_t>& excluded) {
  std::multimap<pid_t, pid_t> children;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (!std::all_of(name.begin(), name.end(), ::isdigit)) {
      continue;
    }
    const pid_t pid = std::stoi(name);
    if (const auto fields = StatFields(pid); fields.size() > 1) {
      children.emplace(std::stoi(fields[1]), pid);
    }
  }
  std::vector<pid_t> tree = {getpid()};
  // The list grows while it is walked, which adds children of children too; an index stays valid
  // when push_back moves the elements. An excluded process is not added, so its own descendants
  // are not reached either.
  for (std::size_t i = 0; i < tree.size(); ++i) {
    const auto [first, last] = children.equal_range(tree[i]);
    for (auto it = first; it != last; ++it) {
      if (std::find(excluded.begin(), excluded.end(), it->second) == excluded.end()) {
        tree.push_back(it->second);
      }
    }
  }
  return tree;
}

std::uint64_t CpuNanoseconds(const std::vector<pid_t>& processes) {
  std::uint64_t total = 0;
  for (const pid_t pid : processes) {
    std::error_code error;
    // Passing the error code makes a folder that can't be opened an empty walk instead of an
    // exception.
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
      std::ifstream schedstat(task.path() / "schedstat");
      std::uint64_t on_cpu = 0;
      if (schedstat >> on_cpu) {
        total += on_cpu;
      }
    }
  }
  return total;
}

std::uint64_t PssKiB(const std::vector<pid_t>& processes) {
  std::uint64_t total = 0;
  for (const pid_t pid : processes) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    while (std::getline(file, line)) {
      // The colon keeps out longer names such as "Pss_Anon:". std::stoull skips the spaces before
      // the number and stops at the unit.
      if (line.starts_with("Pss:")) {
        total += std::stoull(line.substr(4));
        break;
      }
    }
  }
  return total;
}
