// Long work of the kit where Ctrl+C reaches it: the work runs on a thread of
// its own, and the thread that called from Python waits for it without the
// GIL, running Python's signal handlers between waits (PyErr_CheckSignals,
// which only the main thread may do) as the response's blocks do between
// them.
#pragma once

#include <pybind11/pybind11.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

namespace firpair_binding {

// What a signal whose handler raises (Ctrl+C's KeyboardInterrupt) does once
// it has set `stop`.
enum class AtSignal {
  Finish,  // the error is dropped: the work ends with what it has and returns it
  Raise,   // the error is raised once the work has returned, in place of the work's own
};

// Runs `work` (which must not touch Python) on a thread of its own, waiting
// for it in steps of 20 ms and hearing signals between them: the first
// handler that raises sets `stop`, which the work reads as it goes. The
// call returns as soon as the work does; an exception of the work is raised
// again, unless a signal's error is (AtSignal::Raise), which a work stopped
// by throwing thus ends in.
template <class Work>
void RunStoppable(std::atomic<bool>& stop, AtSignal atSignal, Work&& work) {
  namespace py = pybind11;
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    const std::lock_guard lock(mutex);
    finished = true;
    done.notify_one();
  });
  std::optional<py::error_already_set> signalled;
  for (bool over = false; !over;) {
    {
      py::gil_scoped_release release;
      std::unique_lock lock(mutex);
      over = done.wait_for(lock, std::chrono::milliseconds(20), [&] { return finished; });
    }
    if (!over && !stop.load() && PyErr_CheckSignals() != 0) {
      signalled.emplace();  // takes the error out of the interpreter
      stop.store(true);
    }
  }
  worker.join();
  if (signalled && atSignal == AtSignal::Raise) throw *signalled;
  if (failure) std::rethrow_exception(failure);
}

}  // namespace firpair_binding
