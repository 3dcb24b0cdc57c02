// The kinds of failure the programs report in a message box or as a usage
// error (batch mode: exit status 2) rather than by a message of their own. Each carries its
// message (common/messages.h); what() is the message as written.
#pragma once

#include <string>

#include "common/message.h"
#include "common/messages.h"

namespace common {

// A text that passed a shape check but does not convert (or is out of range).
class ConvertError : public MessageError {
 public:
  using MessageError::MessageError;
};

// A file that cannot be created, written or closed.
class InOutError : public MessageError {
 public:
  using MessageError::MessageError;
};

// A file that cannot be written after the run's own work completed (an
// export after the design): the run's read-back texts still stand.
class LateError : public InOutError {
 public:
  using InOutError::InOutError;
};

// A command line or option value the program cannot take (an unknown option,
// a bad value, outputs that clash): found before anything runs or is
// written, exit status 2.
class UsageError : public MessageError {
 public:
  using MessageError::MessageError;
};

}  // namespace common
