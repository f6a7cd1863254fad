// The interrupt poll of long digit work: the same pump point the evaluator
// reaches every thousand evaluations.
#include "eval/evaluator.h"
#include "types/bignum_digits.h"

namespace koral {

namespace {

// About a millisecond of digit work between polls.
constexpr int64_t WORK_PER_POLL = int64_t(1) << 21;
int64_t workUntilPoll = WORK_PER_POLL;

}  // namespace

void pollBignumWork(size_t digitOperations) {
  workUntilPoll -= int64_t(digitOperations);
  if (workUntilPoll > 0) return;
  workUntilPoll = WORK_PER_POLL;
  pumpPoint();
}

}  // namespace koral
