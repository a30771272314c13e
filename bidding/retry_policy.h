#pragma once

#include <cstdint>

#include "bidding/phase.h"
#include "bidding/run_events.h"

// How the cycle meets a round that could not go on: what it opens again, how long
// it waits, and when it tells.

// The page a trouble met in a phase opens again after the wait: before the
// credentials went the login page, after them the product page, never a page
// that would send a form again. One row for each phase that waits for a page.
struct RetryRule {
  Phase phase;
  RetryPage page;
};
inline constexpr RetryRule kRetryAfterTrouble[] = {
    {Phase::LoginPage, RetryPage::Login},           {Phase::LoggingIn, RetryPage::Login},
    {Phase::ProductPage, RetryPage::Product},       {Phase::Confirmation, RetryPage::Product},
    {Phase::AfterConfirmation, RetryPage::Product},
};

namespace retry_policy {
// A page not finished by then is given up (milliseconds).
inline constexpr std::uint32_t kPageDeadlineMs = 30'000;
// The longest a site's Retry-After is followed (seconds).
inline constexpr std::uint64_t kLongestRetryAfter = 600;
// Rounds in a row that could not bid before a user who is away is told.
inline constexpr int kRoundsBeforeTelling = 3;
// Rounds in a row without a bid control before the status line says so, and
// before a run that had one logs in again.
inline constexpr int kRoundsWithoutControl = 3;
}  // namespace retry_policy
