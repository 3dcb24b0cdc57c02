// The word-length tools of the kit for the firpair module: what each
// quantised tap costs.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kit/csd.h"

namespace py = pybind11;

namespace {

using IntArray = py::array_t<std::int64_t, py::array::c_style | py::array::forcecast>;

std::vector<std::int64_t> Integers(const IntArray& array) {
  if (array.ndim() != 1) throw py::value_error("taps must be a one-dimensional array of integers");
  auto in = array.unchecked<1>();
  std::vector<std::int64_t> values(static_cast<std::size_t>(in.shape(0)));
  for (py::ssize_t i = 0; i < in.shape(0); ++i) values[static_cast<std::size_t>(i)] = in(i);
  return values;
}

}  // namespace

void BindWordLength(py::module_& m) {
  m.def("csd", [](const IntArray& taps) {
    std::vector<std::string> texts;
    for (std::int64_t q : Integers(taps)) texts.push_back(kit::CsdText(q));
    return texts;
  });
  m.def("adders", [](const IntArray& taps) {
    const std::vector<std::int64_t> q = Integers(taps);
    const kit::AdderCount a = kit::CountAdders(q);
    return py::make_tuple(a.total, a.multiplier, a.structural, a.magnitudes);
  });
}
