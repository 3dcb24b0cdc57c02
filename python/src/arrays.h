// numpy arrays to and from the kit's vectors, for both files of the
// binding: 80-bit taps and frequencies, and integer taps.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace firpair_binding {

namespace py = pybind11;

using LongArray = py::array_t<long double, py::array::c_style | py::array::forcecast>;
using IntArray = py::array_t<std::int64_t, py::array::c_style | py::array::forcecast>;

// The values of a one-dimensional array; any other is a ValueError with
// `refusal`.
template <class T>
std::vector<T> VectorOf(const py::array_t<T, py::array::c_style | py::array::forcecast>& array,
                        const char* refusal) {
  if (array.ndim() != 1) throw py::value_error(refusal);
  auto in = array.template unchecked<1>();
  std::vector<T> values(static_cast<std::size_t>(in.shape(0)));
  for (py::ssize_t i = 0; i < in.shape(0); ++i) values[static_cast<std::size_t>(i)] = in(i);
  return values;
}

template <class T>
py::array_t<T, py::array::c_style | py::array::forcecast> ArrayOf(const std::vector<T>& values) {
  py::array_t<T, py::array::c_style | py::array::forcecast> array(static_cast<py::ssize_t>(values.size()));
  auto out = array.template mutable_unchecked<1>();
  for (std::size_t i = 0; i < values.size(); ++i) out(static_cast<py::ssize_t>(i)) = values[i];
  return array;
}

}  // namespace firpair_binding
