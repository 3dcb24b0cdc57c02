// The two kinds of failure the programs report in a message box (batch mode:
// exit status 2) rather than by a message of their own.
#pragma once

#include <stdexcept>

namespace common {

// A text that passed a shape check but does not convert (or is out of range).
class ConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file that cannot be created, written or closed.
class InOutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file that cannot be written after the run's own work completed (an
// export after the design): the run's read-back texts still stand.
class LateError : public InOutError {
 public:
  using InOutError::InOutError;
};

}  // namespace common
