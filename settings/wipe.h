#pragma once

#include <cstddef>
#include <string>

// Overwrites memory that held a secret, in a way the compiler cannot leave out
// as a store nobody reads.
void WipeBytes(void* data, std::size_t size);

// Overwrites a text that held a secret, and empties it.
inline void Wipe(std::string& text) {
  WipeBytes(text.data(), text.size());
  text.clear();
}
