#pragma once

// A loopback port nothing listens on now: connections to it are refused until a
// test starts a server there.
[[nodiscard]] int UnusedLoopbackPort();
