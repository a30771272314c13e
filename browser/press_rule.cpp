/*
 * Turns the outcome name a press script answers with back into a PressOutcome, by an exact search
 * of one fixed table.
 */
#include "browser/press_rule.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// The spellings must match those press uses in the start script; a name without a row here reads
// as no outcome.
constexpr std::pair<PressOutcome, std::string_view> kNames[] = {
    {PressOutcome::PageChanged, "page-changed"},
    {PressOutcome::Missing, "missing"},
    {PressOutcome::Several, "several"},
    {PressOutcome::NotASubmitControl, "not-a-submit-control"},
    {PressOutcome::OutsideItsForm, "outside-its-form"},
    {PressOutcome::SubmitsElsewhere, "submits-elsewhere"},
    {PressOutcome::Pressed, "pressed"},
};

}  // namespace

std::optional<PressOutcome> PressOutcomeNamed(std::string_view name) {
  const auto* found =
      std::find_if(std::begin(kNames), std::end(kNames), [&](const auto& n) { return n.second == name; });
  return found != std::end(kNames) ? std::optional(found->first) : std::nullopt;
}
