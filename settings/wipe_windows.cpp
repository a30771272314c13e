/*
 * Wipes with SecureZeroMemory, the Windows call that optimisation leaves in place.
 */
#include <windows.h>

#include "settings/wipe.h"

void WipeBytes(void* data, std::size_t size) { SecureZeroMemory(data, size); }
