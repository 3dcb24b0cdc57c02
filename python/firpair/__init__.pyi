"""Type stubs of firpair: exact FIR filter designs in 80-bit extended precision.

A field value (order, fpass, fsample, ...) is a str (the typed text), an int
or float (the text of its repr) or a numpy floating value (its exact value).
Frequencies are in the unit of fsample (fs units by default).
"""

import os
from decimal import Decimal
from typing import Callable, Iterator, Literal, NamedTuple, Sequence, SupportsIndex, Union, overload

import numpy as np
import numpy.typing as npt

__version__: str
WAVES: tuple[str, ...]

Value = Union[str, int, float, np.integer, np.floating, Decimal]
Progress = Callable[[int, np.longdouble], object]
Taps = Union["Design", "Quantized", npt.ArrayLike]
Phase = Literal["zero", "shift90"]

def set_language(code: Literal["ja", "en"]) -> None: ...
def language() -> Literal["ja", "en"]: ...

class DesignRefused(ValueError):
    program: str
    code: str
    message: str
    arguments: tuple[str, ...]
    read_back: dict[str, object]
    @property
    def limits(self) -> Limits | None: ...

class Limits(NamedTuple):
    program: Literal["tarnwell", "bracklow"]
    orders: tuple[int, int] | None
    order_step: int
    edge: tuple[np.longdouble, np.longdouble] | None
    edge_hz: tuple[np.longdouble, np.longdouble] | None
    fsample: np.longdouble | None

class DesignNotSettled(RuntimeError):
    program: str
    code: Literal["not-settled", "all-zero"]
    message: str
    arguments: tuple[str, ...]
    cycles: int
    read_back: dict[str, object]
    log: str | None

class DesignCancelled(RuntimeError):
    program: str
    cycles: int

class Measured(NamedTuple):
    grid_points: int
    peak_gain: np.longdouble
    peak_frequency: np.longdouble
    passband_deviation: np.longdouble | None
    passband_ripple_db: np.longdouble | None
    fsample: np.longdouble = ...
    @property
    def peak_frequency_hz(self) -> np.longdouble: ...
    @property
    def pass_ripple_db(self) -> np.longdouble | None:
        """Deprecated (goes in 1.3.0): passband_ripple_db."""
    def figures(self) -> dict[str, float | int | None]: ...

class Search(NamedTuple):
    designs: int
    candidates: int
    target: str
    fast_designs: int = 0

class Quantized(NamedTuple):
    taps: npt.NDArray[np.int64]
    bits: int
    frac: int
    frac_chosen: bool
    saturated: list[int]
    @property
    def csd(self) -> list[str]: ...
    @property
    def adders(self) -> Adders: ...

class Adders(NamedTuple):
    total: int
    multiplier_block: int
    structural: int
    odd_magnitudes: int

class Traces(NamedTuple):
    input: npt.NDArray[np.longdouble]
    u: npt.NDArray[np.longdouble]
    v: npt.NDArray[np.longdouble]
    m: npt.NDArray[np.longdouble]

class Design:
    program: Literal["tarnwell", "bracklow", "quenmoor"]
    inputs: dict[str, int | bool | np.longdouble]
    input_texts: dict[str, str | bool]
    order: int
    fsample: np.longdouble
    taps: npt.NDArray[np.longdouble]
    taps64: npt.NDArray[np.float64]
    entries: npt.NDArray[np.longdouble]
    structural_zero: npt.NDArray[np.bool_]
    phase: Phase
    passband: tuple[np.longdouble, np.longdouble] | None
    internal_deviation: np.longdouble | None
    internal_stop_gain_db: np.longdouble | None
    internal_pass_ripple_db: np.longdouble | None
    internal_levelled_deviation: np.longdouble | None
    cycles: int | None
    read_back: dict[str, object]
    coefficient_file: bytes | None
    engine: Literal["exchange", "fast"] | None
    fell_back: bool
    log: str | None
    warning: str | None
    designed_fcenter: np.longdouble | None
    search: Search | None
    @property
    def measured(self) -> Measured: ...
    @property
    def passband_deviation(self) -> np.longdouble | None: ...
    @property
    def passband_ripple_db(self) -> np.longdouble | None: ...
    @property
    def peak_gain(self) -> np.longdouble: ...
    @property
    def peak_frequency(self) -> np.longdouble: ...
    @property
    def peak_frequency_hz(self) -> np.longdouble: ...
    @property
    def passband_hz(self) -> tuple[np.longdouble, np.longdouble] | None: ...
    @property
    def designed_fcenter_hz(self) -> np.longdouble | None: ...
    @property
    def figures(self) -> dict[str, object]: ...
    def halfband(self) -> npt.NDArray[np.longdouble]: ...
    # Deprecated aliases (DeprecationWarning; they go in 1.3.0).
    @property
    def ripple(self) -> np.longdouble | None:
        """Deprecated: internal_deviation."""
    @property
    def stop_gain_db(self) -> np.longdouble | None:
        """Deprecated: internal_stop_gain_db."""
    @property
    def pass_ripple_db(self) -> np.longdouble | None:
        """Deprecated: internal_pass_ripple_db."""
    @property
    def levelled_deviation(self) -> np.longdouble | None:
        """Deprecated: internal_levelled_deviation."""
    @property
    def measured_pass_ripple_db(self) -> np.longdouble | None:
        """Deprecated: passband_ripple_db."""
    def write(self, folder: str | os.PathLike[str] = ...) -> list[str]: ...
    def export(self, path: str | os.PathLike[str], format: str | None = ..., bits: int | None = ...,
               frac: int | None = ..., name: str | None = ...) -> Exported: ...
    def _repr_html_(self) -> str: ...

def tarnwell(order: Value = 39, fpass: Value | None = None, fsample: Value = 1, shift90: bool = False, *,
             threads: int | None = None, progress: Progress | None = None, log: bool = False,
             engine: Literal["exchange", "fast"] = "exchange") -> Design:
    """Odd order 3 to 499; zero phase flat 0..fpass, or shift90 flat fpass..fsample/2.

    fpass defaults to 0.45 (zero phase) or fsample/2 - 0.45 (shift90)."""

def bracklow(order: Value = 36, fpass1: Value | None = None, fsample: Value = 1, delete_side_end: bool = True, *,
             threads: int | None = None, progress: Progress | None = None, log: bool = False,
             engine: Literal["exchange", "fast"] = "exchange") -> Design:
    """Order a multiple of 4, 8 to 1000; 90-degree band-pass flat fpass1..fsample/2 - fpass1."""

def quenmoor(order: Value = 60, fcenter: Value = 0.25, fsample: Value = 1, alpha: Value = "7.000",
             shift90: bool = False, *, threads: int | None = None) -> Design:
    """Kaiser-window PPF, order 1 to 2000, centre 0..fsample/2."""

def min_order(program: Literal["tarnwell", "bracklow"], deviation: Value = ..., fpass: Value | None = None,
              fsample: Value = 1, shift90: bool = False, delete_side_end: bool = True, *,
              threads: int | None = None, progress: Progress | None = None, log: bool = False,
              engine: Literal["exchange", "fast"] = "exchange") -> Design:
    """The smallest admissible order whose measured passband deviation is at most `deviation`."""

def widest_edge(program: Literal["tarnwell", "bracklow"], order: Value | None = None, deviation: Value = ...,
                fsample: Value = 1, shift90: bool = False, delete_side_end: bool = True, *, decimals: int = 6,
                threads: int | None = None, progress: Progress | None = None, log: bool = False,
                engine: Literal["exchange", "fast"] = "exchange") -> Design:
    """The widest edge (a multiple of 10^-decimals) whose design of `order` meets `deviation`."""

def limits(program: Literal["tarnwell", "bracklow"], order: Value | None = None, fpass: Value | None = None,
           fsample: Value = 1, shift90: bool = False, delete_side_end: bool = True) -> Limits:
    """Admissible orders at this edge and edges at this order, from the designs' checks."""

def drevanta_pair() -> tuple[npt.NDArray[np.longdouble], npt.NDArray[np.longdouble]]: ...
def simulate(wave: str | int, degrees: int | float = 0) -> Traces: ...
def quantize(taps: Taps, bits: int | float, frac: int | float | None = None, *, phase: Phase | None = None,
             optimise: bool = False, passband: Sequence[float] | None = None,
             threads: int | None = None) -> Quantized: ...
def min_bits(taps_or_design: Taps, deviation: float | str, *, optimise: bool = False,
             passband: Sequence[float] | None = None, phase: Phase | None = None,
             threads: int | None = None) -> MinBits: ...

class MinBits(NamedTuple):
    bits: int
    deviation: float
    smaller_deviation: float | None
    quantized: Quantized
    rounded_deviation: float | None
    stopped: str | None

def gain(taps: Taps, freqs: npt.ArrayLike, *, phase: Phase | None = None, fs: float | None = None,
         threads: int | None = None) -> npt.NDArray[np.longdouble]: ...
def measure(taps: Taps, passband: Sequence[float] | None = None, *, phase: Phase | None = None,
            threads: int | None = None, fs: float | None = None) -> Measured: ...

class Exported(NamedTuple):
    path: str
    format: str
    measured: Measured
    quantized: Quantized | None
    quantized_measured: Measured | None
    def __fspath__(self) -> str: ...

def export(taps: Taps, path: str | os.PathLike[str], format: str | None = None, *, bits: int | None = None,
           frac: int | None = None, name: str | None = None, phase: Phase | None = None,
           passband: Sequence[float] | None = None, fs: float | None = None) -> Exported:
    """Foreign taps through the programs' one export path."""

MAX_TAPS: int
MAX_POINTS: int
SYMMETRY_TOLERANCE: float

class Response:
    w: npt.NDArray[np.longdouble]
    h: npt.NDArray[np.clongdouble]
    fs: np.longdouble | None
    @property
    def gain(self) -> npt.NDArray[np.longdouble]: ...
    @property
    def group_delay(self) -> npt.NDArray[np.longdouble]: ...
    def __iter__(self) -> Iterator[npt.NDArray[np.longdouble] | npt.NDArray[np.clongdouble]]: ...
    @overload
    def __getitem__(self, index: SupportsIndex) -> npt.NDArray[np.longdouble] | npt.NDArray[np.clongdouble]: ...
    @overload
    def __getitem__(self, index: slice) -> tuple[npt.NDArray[np.longdouble] | npt.NDArray[np.clongdouble], ...]: ...
    def __len__(self) -> int: ...

def response(taps: Taps, worN: int | npt.ArrayLike = 512, *, fs: float | None = None, whole: bool = False,
             threads: int | None = None) -> Response:
    """freqz's (w, h) in 80 bits; w in fs units (0 ... 0.5) without fs, else in its unit."""
