/*
 * Wipes with explicit_bzero, where a plain memset could be optimised away.
 */
#include <string.h>

#include "settings/wipe.h"

void WipeBytes(void* data, std::size_t size) { explicit_bzero(data, size); }
