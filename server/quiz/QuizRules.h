#pragma once
// The rules of the number-guess quiz, read from the "quiz" section of the
// server configuration. Terms follow each other without a gap in the
// schedule: a term opens at its start, takes submissions until its draw
// (the period minus the break), and the next term opens when the period ends.
// Every player guesses the average of all numbers submitted in the term;
// the submission nearest to it (the earliest of equals) takes the pool.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace wsserver {

struct QuizRules {
  bool enabled = false;                // no "quiz" section = no quiz (activityStatus 0)
  std::int64_t periodSeconds = 86400;  // from one term's start to the next one's
  std::int64_t breakSeconds = 600;     // closed for submissions before the next term opens
  std::int64_t startSecondOfDay = 0;   // terms start at this time of the server day (and every period after)
  std::int64_t cost = 100;             // points per submission
  std::int64_t countLimit = 5;         // submissions per player and term
  std::int64_t basePrize = 100000;     // the pool every term starts with, points
  std::int64_t poolPercent = 50;       // share of each submission's cost added to the pool
  std::int64_t maxNumber = 9999;       // numbers are 0..maxNumber
  std::int64_t bucketSize = 1000;      // numbers per distribution bar

  [[nodiscard]] std::int64_t BucketCount() const { return (maxNumber + bucketSize) / bucketSize; }
  // The pool after this many submissions.
  [[nodiscard]] std::int64_t Pool(std::int64_t submissions) const {
    return basePrize + submissions * cost * poolPercent / 100;
  }
};

// Reads the optional "quiz" section; false with error set on a malformed value.
[[nodiscard]] bool ParseQuizRules(const nlohmann::ordered_json& root, QuizRules& out, std::string& error);

}  // namespace wsserver
