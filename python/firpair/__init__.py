"""Exact FIR filter designs of FIR pair tools, in 80-bit extended precision.

The same cores as the programs tarnwell, bracklow, quenmoor and drevanta:
the same designs, figures and file bytes ("k-su.efc", "monitor.txt",
exports), as numpy arrays of numpy.longdouble (80-bit on x86-64 Linux).

Inputs mean what the window means: a str is taken as the text typed into
the field; a Python int or float as the text of its repr (``fpass=0.45`` is
the design typed as 0.45, not that of the nearest double); a numpy.longdouble
(or another numpy floating value) by its exact value. Frequencies are in
the unit of ``fsample`` (1 by default: fs units). Frequencies that come
out are in fs units (0 ... 0.5) under their plain names and in the unit of
fsample under ``*_hz`` names; the kit's calls take ``fs=`` for frequencies
given in another unit.

Calls:
    tarnwell, bracklow, quenmoor   designs, returning a Design
    min_order, widest_edge         exact designs to a target deviation
    limits                         the admissible orders and edges, as numbers
    drevanta_pair, simulate        the phase shifter's built-in pair and its traces
    response                       scipy.signal.freqz's (w, h) in 80 bits
    quantize, gain, measure        the kit's quantiser, gain and measured figures
    export                         any taps through the programs' export path
    min_bits                       the smallest word length for a passband deviation

A refused design raises DesignRefused (a ValueError), one whose cycles do
not settle DesignNotSettled (a RuntimeError), one stopped by its progress
callback DesignCancelled; Ctrl+C stops a design after its current cycle
and raises KeyboardInterrupt.
"""

from __future__ import annotations

import decimal as _decimal
import html as _html
import numbers as _numbers
import os as _os
import warnings as _warnings
from typing import NamedTuple as _NamedTuple

import numpy as _np

from . import _core
from . import _wordlength
from ._wordlength import Adders, MinBits

__all__ = [
    "tarnwell", "bracklow", "quenmoor", "min_order", "widest_edge", "limits", "Limits",
    "drevanta_pair", "simulate", "quantize", "gain", "measure", "response", "Response", "export", "Exported",
    "min_bits", "MinBits",
    "MAX_TAPS", "MAX_POINTS", "SYMMETRY_TOLERANCE",
    "Design", "Measured", "Quantized", "Traces", "Search", "Adders",
    "DesignRefused", "DesignNotSettled", "DesignCancelled",
    "WAVES", "__version__", "set_language", "language",
]

__version__ = _core.version()

#: The test waves of simulate(), by index.
WAVES = tuple(_core.wave_names())


# ---- the language of messages

def set_language(code):
    """Words every later message (exceptions, warnings) in ``"ja"`` or
    ``"en"``. Without it the module speaks the language of FIRPAIR_LANG,
    else of the locale (a ``ja`` locale gives Japanese), else English."""
    _core.set_language(code)


def language():
    """The language of messages: ``"ja"`` or ``"en"``."""
    return _core.language()


# ---- exceptions

def _restore_error(cls, args, state):
    error = cls.__new__(cls, *args)
    error.args = args
    error.__dict__.update(state)
    return error


class _PicklableError:
    """Pickles an exception by its class, args and attributes, whatever its
    __init__ takes: an exception raised in a worker process reaches the
    parent whole (concurrent.futures, multiprocessing)."""

    def __reduce__(self):
        return _restore_error, (type(self), self.args, dict(self.__dict__))


class DesignRefused(_PicklableError, ValueError):
    """The program refused the input with its own message.

    Attributes: ``message`` (the program's text in the module's language,
    see set_language), ``code`` (a stable short name of the check, e.g.
    ``"order-range"``), ``arguments`` (the values the message names, as
    texts: the order limit and bound of ``"convergence-range"``, say),
    ``read_back`` (dict of the texts the window shows back: ``fpass_fs``,
    ``order_hint``, ``passband_hint`` for tarnwell/bracklow, ``fc_fs`` for
    quenmoor; empty when the check stopped before them) and ``program``.
    """

    def __init__(self, program, code, message, read_back):
        super().__init__(f"{program}: {code}: {message}")
        self.program = program
        self.code = code
        self.message = message
        self.read_back = dict(read_back)


def _refusal_limits(self):
    """The admissible order range and edge at the refused call's fields, as
    numbers (a Limits; see firpair.limits), worked out from the checks on
    first use; None for quenmoor and for refusals before any design."""
    fields = self.__dict__.get("_fields")
    if fields is None:
        return None
    if "_limits" not in self.__dict__:
        self._limits = _limits_of(*fields)
    return self._limits


DesignRefused.limits = property(_refusal_limits)


class DesignNotSettled(_PicklableError, RuntimeError):
    """The exchange cycles did not settle (``code`` ``"not-settled"``: still
    cycling at the limit of 500; ``"all-zero"``: every deviation of a cycle
    came out exactly 0). ``cycles`` is how many ran; ``message`` the program's
    text, ``read_back`` as for DesignRefused; ``log`` the text of
    "monitor.txt" up to then when the design was asked with ``log=True``."""

    def __init__(self, program, code, message, cycles, read_back, log):
        super().__init__(f"{program}: {code} after {cycles} cycles: {message}")
        self.program = program
        self.code = code
        self.message = message
        self.cycles = cycles
        self.read_back = dict(read_back)
        self.log = log


class DesignCancelled(_PicklableError, RuntimeError):
    """The progress callback returned False: the design stopped after cycle
    ``cycles``. Nothing was written."""

    def __init__(self, program, cycles):
        super().__init__(f"{program}: cancelled by the progress callback after {cycles} cycles")
        self.program = program
        self.cycles = cycles


# ---- the input rule

def _scalar(value):
    """A 0-d numpy array as the scalar it holds (numpy.longdouble stays one)."""
    if isinstance(value, _np.ndarray) and value.ndim == 0:
        return value[()]
    return value


def _order_text(value, name="order"):
    """An order's field text: a whole float (39.0, numpy too) is the whole
    number it is; any other value as _text gives it."""
    value = _scalar(value)
    if isinstance(value, (float, _np.floating)) and _np.isfinite(value) and value == _np.floor(value):
        return str(int(value))
    return _text(value, name)


def _integer(value, name):
    """An int argument: int, numpy integer, a whole float or a 0-d array of
    one; a float with a fraction is a ValueError, anything else a TypeError."""
    value = _scalar(value)
    if isinstance(value, (bool, _np.bool_)):
        raise TypeError(f"{name} must be an int, not bool")
    if isinstance(value, (_numbers.Integral, _np.integer)):
        return int(value)
    if isinstance(value, (float, _np.floating)):
        if _np.isfinite(value) and value == _np.floor(value):
            return int(value)
        raise ValueError(f"{name} must be a whole number, got {value!r}")
    raise TypeError(f"{name} must be an int, not {type(value).__name__}")


def _text(value, name):
    """The field text that `value` stands for (see the module's docstring)."""
    value = _scalar(value)
    if isinstance(value, str):
        return value
    if isinstance(value, (bool, _np.bool_)):
        raise TypeError(f"{name} must be str, int, float or numpy.longdouble, not bool")
    if isinstance(value, (_numbers.Integral, _np.integer)):
        return str(int(value))
    if isinstance(value, float):  # numpy.float64 too: it is a float
        return _float_text(repr(float(value)))
    if isinstance(value, _np.floating):
        value = _np.longdouble(value)
        if not _np.isfinite(value):
            return repr(float(value))  # "nan", "inf", "-inf": refused as typed
        return _np.format_float_positional(value, unique=True, trim="-")
    if isinstance(value, _decimal.Decimal):
        return _float_text(str(value))
    raise TypeError(f"{name} must be str, int, float or numpy.longdouble, not {type(value).__name__}")


def _float_text(text):
    """A float's repr as the window's field takes it: the same decimal number
    without an exponent ("1e-05" is "0.00001")."""
    if text in ("nan", "inf", "-inf"):
        return text
    return format(_decimal.Decimal(text), "f")


def _flag(value, name):
    if not isinstance(value, (bool, _np.bool_)):
        raise TypeError(f"{name} must be True or False, not {type(value).__name__}")
    return bool(value)


def _threads(threads):
    if threads is None:
        return 0
    if isinstance(threads, bool) or not isinstance(threads, (_numbers.Integral, _np.integer)):
        raise TypeError(f"threads must be an int or None, not {type(threads).__name__}")
    if threads < 1:
        raise ValueError(f"threads must be at least 1 (or None: every CPU the process may use), got {threads}")
    return min(int(threads), 1 << 20)


def _engine(engine):
    if not isinstance(engine, str):
        raise TypeError(f"engine must be 'exchange' or 'fast', not {type(engine).__name__}")
    if engine not in ("exchange", "fast"):
        raise ValueError(f"engine must be 'exchange' or 'fast', not {engine!r}")
    return engine


def _progress(progress, engine="exchange", log=False):
    """The callback as the binding hears it: True goes on, False stops. Only
    a returned False (Python's or numpy's) stops; None, 0, "" or [] go on."""
    if progress is not None and not callable(progress):
        raise TypeError(f"progress must be callable or None, not {type(progress).__name__}")
    if engine == "fast" and (progress is not None or log):
        what = " and ".join(name for name, given in (("progress", progress is not None), ("log", log)) if given)
        raise ValueError(f'engine="fast" has no exchange cycles to report: {what} would never be heard from '
                         f'(the exchange engine has them, engine="exchange")')
    if progress is None:
        return None

    def heard(cycle, spread):
        answer = progress(cycle, spread)
        return not (answer is False or isinstance(answer, _np.bool_) and not answer)
    return heard


# ---- results

class _Renamed:
    """An old attribute name kept for one minor version: reads the new one
    and warns (DeprecationWarning) that the old name goes in 1.3.0."""

    def __init__(self, new, why, old=None):
        # old: for a NamedTuple, whose class is made without __set_name__.
        self.new = new
        self.why = why
        self.old = old
        self.__doc__ = f"Deprecated alias of {new}: {why}."

    def __set_name__(self, owner, name):
        self.old = name

    def __get__(self, obj, owner=None):
        if obj is None:
            return self
        _warnings.warn(f"{type(obj).__name__}.{self.old} is deprecated and goes in 1.3.0: use "
                       f"{type(obj).__name__}.{self.new} ({self.why})", DeprecationWarning, stacklevel=2)
        return getattr(obj, self.new)


class Measured(_NamedTuple):
    """Figures of the taps' own gain |G(f)| at its extremes over 0 ... 0.5
    fs, refined between samples and summed in 128-bit precision (the
    figures the exports state), never below the maximum on a grid of at
    least 65536 intervals.

    Fields:
        grid_points: points of that grid, both ends included.
        peak_gain: the largest |G|.
        peak_frequency: fs units (0 ... 0.5): the lowest frequency where
            peak_gain is found.
        passband_deviation: with a passband, d = the largest ||G| - 1| over
            it, its two edges included (else None).
        passband_ripple_db: with a passband, the ripple peak to peak,
            20 log10((1 + d) / (1 - d)) dB (the spread from the lowest to the
            highest gain in the passband, as datasheets and scipy/MATLAB state
            it; infinite from d = 1 on), else None.
        fsample: the sampling frequency in the unit the frequencies were given
            in (1: fs units).
    peak_frequency_hz is peak_frequency in the unit of fsample.
    """
    grid_points: int
    peak_gain: _np.longdouble
    peak_frequency: _np.longdouble
    passband_deviation: _np.longdouble | None
    passband_ripple_db: _np.longdouble | None
    fsample: _np.longdouble = _np.longdouble(1)

    @property
    def peak_frequency_hz(self):
        """peak_frequency in the unit of fsample (Hz when fsample is in Hz)."""
        return self.peak_frequency * self.fsample

    pass_ripple_db = _Renamed("passband_ripple_db", "the same peak-to-peak figure under the name "
                              "Design uses for it; Design.pass_ripple_db was another figure", old="pass_ripple_db")

    def figures(self):
        """The figures as plain Python numbers (float, int, None), ready for
        json.dumps; the fields keep their 80 bits."""
        return {name: _plain(getattr(self, name)) for name in self._fields} | {
            "peak_frequency_hz": _plain(self.peak_frequency_hz)}


def _plain(value):
    """A figure as a plain Python number (json.dumps takes no numpy.longdouble)."""
    if value is None or isinstance(value, (bool, str)):
        return value
    if isinstance(value, (_numbers.Integral, _np.integer)):
        return int(value)
    if isinstance(value, tuple):
        return [_plain(v) for v in value]
    return float(value)


def _number_of(key, text, data):
    """An input field as the number the design used (texts that passed the
    window's checks: the order an int, the rest numpy.longdouble)."""
    if isinstance(text, bool):
        return text
    if key == "order":
        return int(data["order"])
    return _core.str_to_float(text)


def _path(path, what):
    """A path argument as str: os.PathLike of str too; a NUL byte, which the
    system would take for the end of the name, is a ValueError."""
    path = _os.fspath(path)
    if not isinstance(path, str):
        raise TypeError(f"{what} must be a str or os.PathLike of str")
    if "\x00" in path:
        raise ValueError(f"{what} must not hold a NUL character: {path!r}")
    return path


def _export_args(path, format, bits, frac, name):
    path = _path(path, "path")
    if format is None:
        format = _os.path.splitext(path)[1].lstrip(".")
    if not isinstance(format, str):
        raise TypeError(f"format must be a str, not {type(format).__name__}")
    if "\x00" in format:
        raise ValueError("format must not hold a NUL character")
    # The word length goes to the exporter as --quantize's text: it refuses
    # a bad one in --quantize's words.
    spec = _quantize_spec(bits, frac, ranges=False) if bits is not None or frac is not None else None
    if name is not None and not isinstance(name, str):
        raise TypeError(f"name must be a str, not {type(name).__name__}")
    if name is not None and "\x00" in name:
        raise ValueError("name must not hold a NUL character")
    return path, format, spec


class Exported(_NamedTuple):
    """What an export wrote: ``path`` (an Exported is an os.PathLike of it),
    ``format``, ``measured`` (a Measured of the exact taps), and with a word
    length ``quantized`` (a Quantized) and ``quantized_measured`` (a
    Measured of the quantised taps scaled back), as the file states them."""
    path: str
    format: str
    measured: "Measured"
    quantized: "Quantized | None"
    quantized_measured: "Measured | None"

    def __fspath__(self):
        return self.path


def _exported(path, format, data, fsample):
    q = data["quantized"]
    quantized = None if q is None else Quantized(q[0], q[1], q[2], q[3], list(q[4]))
    return Exported(path, format, Measured(**data["measured"], fsample=fsample), quantized,
                    None if data["quantized_measured"] is None else
                    Measured(**data["quantized_measured"], fsample=fsample))


class Search(_NamedTuple):
    """How a target search went: ``designs`` run (``fast_designs`` of them by
    the fast engine), over ``candidates`` admissible orders or edges, and the
    ``target`` deviation."""
    designs: int
    candidates: int
    target: str
    fast_designs: int = 0


class Design:
    """One completed design.

    The figures of the taps' own gain |G(f)| come first: they are what the
    exports state and what a filter built from the taps does.

    Attributes:
        program: "tarnwell", "bracklow" or "quenmoor".
        inputs: the fields as numbers (order an int, frequencies and alpha
            numpy.longdouble, the exact values the design used; the type
            flags as bool); input_texts: the same fields as the texts typed.
        order: the order (int).
        fsample: the sampling frequency (numpy.longdouble), the unit of every
            ``*_hz`` figure.
        taps: the full impulse response h[0] ... h[order] in convolution order,
            numpy.longdouble (80-bit). Read-only, as are ``entries``: the
            design's figures, files and exports are computed from these very
            values, so an array changed in place would no longer be this
            design (``design.taps.copy()`` gives a writable one).
        taps64: the taps rounded to float64 (read-only): what scipy.signal
            (filtfilt, tf2zpk), numpy.roots and most toolchains take, since
            they refuse or mishandle numpy.longdouble.
        entries: the half list of "k-su.efc", from the centre out (longdouble).
        structural_zero: bool array, True where "k-su.efc" writes a zero by
            construction (" 0").
        phase: "zero" (symmetric taps) or "shift90" (antisymmetric).
        passband: (low, high) in fs units (0 ... 0.5), where the gain should
            be 1 (None for quenmoor, designed by its peak); passband_hz: the
            same in the unit of fsample.
        cycles: the exchange cycles (fast engine: exchanges; None for quenmoor).
        read_back: the texts the window shows back (dict).
        coefficient_file: the bytes the program writes to "k-su.efc" (None
            for a design of the fast engine).
        engine: "exchange" or "fast" (the engine that designed it; None for
            quenmoor); fell_back: the fast engine gave up and the exchange
            engine designed it.
        log: the text of "monitor.txt" (str) when designed with log=True,
            else None.
        warning: quenmoor's deviation warning (str) or None.
        designed_fcenter: quenmoor's designed centre in fs units (the peak
            of the scan grid), else None; designed_fcenter_hz: the same in
            the unit of fsample.
        search: a Search for designs found by min_order/widest_edge, else None.

    Measured figures of the taps, as the exports measure them (see Measured):
        measured, passband_deviation (d, the largest ||G| - 1| over the
        passband), passband_ripple_db (peak to peak, 20 log10((1+d)/(1-d))),
        peak_gain, peak_frequency (fs units), peak_frequency_hz.

    Figures of the internal response (tarnwell and bracklow; None for
    quenmoor): the exchange levels an internal response H, a half-band
    filter of its own (``halfband()`` gives its taps), to 1 +- delta over its
    passband and 0 +- delta over its stopband; the taps' gain is G = 2 H - 1,
    so |G| errs by up to 2 delta, about twice these figures:
        internal_deviation: delta, "ripple" of "monitor.txt".
        internal_stop_gain_db: 20 log10(delta), "stopGain": the level of H's
            stopband, not an attenuation of the taps' own gain.
        internal_pass_ripple_db: 20 log10(1 + delta), "passRipple".
        internal_levelled_deviation: the fast engine's levelled |delta|, a
            lower bound of delta for any design of this order and passband
            (None for the exchange engine).

    figures: every figure above as plain Python numbers, for json.dumps.
    """

    def __init__(self, program, inputs, data, log=None, search=None):
        self.program = program
        self.input_texts = dict(inputs)
        self.inputs = {key: _number_of(key, value, data) for key, value in inputs.items()}
        self._handle = data["handle"]
        self.order = int(data["order"])
        self.fsample = data["fsample_value"]
        self.taps = data["taps"]
        self.entries = data["entries"]
        self.structural_zero = _np.array(data.get("structural_zero", [False] * len(self.entries)), dtype=bool)
        self.phase = data["phase"]
        self.coefficient_file = None if data["coefficient_file"] is None else bytes(data["coefficient_file"])
        self.engine = data.get("engine")
        self.fell_back = data.get("fell_back", False)
        self.internal_levelled_deviation = data.get("levelled_deviation")
        self.read_back = dict(data["read_back"])
        self.passband = data.get("passband")
        self.internal_deviation = data.get("ripple")
        self.internal_stop_gain_db = data.get("stop_gain_db")
        self.internal_pass_ripple_db = data.get("pass_ripple_db")
        self.cycles = data.get("cycles")
        self.warning = data.get("warning")
        self.designed_fcenter = data.get("designed_fcenter")
        self._cosine_coef = data.get("cosine_coef")
        self.log = log.decode("utf-8") if isinstance(log, bytes) else log
        self._log_bytes = log
        self.search = search
        self._measured = None
        self._freeze()

    def _freeze(self):
        self.taps64 = self.taps.astype(_np.float64)
        for array in (self.taps, self.taps64, self.entries, self._cosine_coef):
            if array is not None:
                array.setflags(write=False)

    # Pickling: the attributes as they are (the binding's handle pickles its
    # own state); the arrays come back read-only.
    def __getstate__(self):
        state = dict(self.__dict__)
        state.pop("taps64", None)
        return state

    def __setstate__(self, state):
        self.__dict__.update(state)
        self._freeze()

    @property
    def measured(self):
        """The taps measured as the exports measure them (a Measured)."""
        if self._measured is None:
            self._measured = Measured(**self._handle.measure(), fsample=self.fsample)
        return self._measured

    @property
    def passband_deviation(self):
        """d = the largest ||G| - 1| of the taps' gain over the passband, as
        the exports measure it (None for quenmoor)."""
        return self.measured.passband_deviation

    @property
    def passband_ripple_db(self):
        """The passband ripple peak to peak, 20 log10((1 + d) / (1 - d)) dB
        of passband_deviation d, as the exports state it (None for quenmoor)."""
        return self.measured.passband_ripple_db

    @property
    def peak_gain(self):
        """The largest |G| of the taps, as the exports measure it."""
        return self.measured.peak_gain

    @property
    def peak_frequency(self):
        """Where peak_gain is first reached, in fs units (0 ... 0.5)."""
        return self.measured.peak_frequency

    @property
    def peak_frequency_hz(self):
        """peak_frequency in the unit of fsample."""
        return self.measured.peak_frequency_hz

    @property
    def passband_hz(self):
        """The passband (low, high) in the unit of fsample, from the edge as
        typed (None for quenmoor)."""
        if self.passband is None:
            return None
        half = self.fsample / 2
        if self.program == "bracklow":
            edge = self.inputs["fpass1"]
            return (edge, half - edge)
        edge = self.inputs["fpass"]
        return (edge, half) if self.phase == "shift90" else (_np.longdouble(0), edge)

    @property
    def designed_fcenter_hz(self):
        """quenmoor's designed centre in the unit of fsample, else None."""
        return None if self.designed_fcenter is None else self.designed_fcenter * self.fsample

    def halfband(self):
        """The taps of the internal response H (tarnwell and bracklow): a
        zero-phase half-band filter of 2 n + 1 taps (n = the design's size,
        order + 1 for tarnwell, order / 2 for bracklow), centre tap 0.5, in
        its own fs units. Its gain is 1 +- internal_deviation over its
        passband and 0 +- internal_deviation over its stopband, whose level
        internal_stop_gain_db states: 0.5 - w/2 ... 0.5 for tarnwell's zero
        phase, 0 ... w/2 for the 90-degree designs, w being the width of the
        design's passband in fs units. numpy.longdouble, read-only.
        ValueError for quenmoor, which has no internal response."""
        if self._cosine_coef is None:
            raise ValueError("a quenmoor design has no internal response: it is designed by its window, not by "
                             "the exchange")
        c = self._cosine_coef
        taps = _np.concatenate([c[:0:-1], c])
        taps.setflags(write=False)
        return taps

    ripple = _Renamed("internal_deviation", "the internal response's delta, half the taps' own deviation "
                      "passband_deviation")
    stop_gain_db = _Renamed("internal_stop_gain_db", "the level of the internal half-band response's "
                            "stopband, not an attenuation of the taps' gain")
    pass_ripple_db = _Renamed("internal_pass_ripple_db", "20 log10(1 + delta) of the internal response; "
                              "the taps' own ripple peak to peak is passband_ripple_db")
    levelled_deviation = _Renamed("internal_levelled_deviation", "a bound of the internal response's delta, "
                                  "half the taps' own deviation")
    measured_pass_ripple_db = _Renamed("passband_ripple_db", "the same measured figure, peak to peak")

    @property
    def figures(self):
        """The measured and internal figures as plain Python numbers (float,
        int, None; frequencies as [low, high] lists), ready for json.dumps."""
        names = ["passband_deviation", "passband_ripple_db", "peak_gain", "peak_frequency", "peak_frequency_hz",
                 "passband", "passband_hz", "fsample", "internal_deviation", "internal_stop_gain_db",
                 "internal_pass_ripple_db", "internal_levelled_deviation", "cycles", "designed_fcenter",
                 "designed_fcenter_hz"]
        return {name: _plain(getattr(self, name)) for name in names}

    def write(self, folder="."):
        """Writes "k-su.efc" (and "monitor.txt" when designed with log=True)
        into `folder` exactly as the program does: each through a temporary
        file renamed into place, under the folder's lock (".firpair.lock"),
        so that a program's run there never mixes its files with these.
        Returns the paths written. Ctrl+C while the lock is held by another
        run raises KeyboardInterrupt before anything is written."""
        folder = _path(folder, "folder")
        if self.coefficient_file is None:
            raise ValueError('a design of the fast engine has no "k-su.efc": design with engine="exchange" '
                             "to write the program's files, or export it")
        files = [] if self._log_bytes is None else [("monitor.txt", self._log_bytes)]
        files.append(("k-su.efc", self.coefficient_file))
        _core.write_files(folder, files)
        return [_os.path.join(folder, name) for name, _ in files]

    def export(self, path, format=None, bits=None, frac=None, name=None):
        """Writes the full taps to `path` exactly as ``--export FORMAT:FILE``
        does. `format`: "txt", "csv", "json", "h", "coe" or "mif" (default:
        the file's extension). `bits` (2 to 64) quantises to two's-complement
        integers scaled by 2^`frac` (0 to 126; default the largest that fits),
        as ``--quantize BITS[:FRAC]``; coe and mif need it. `name`: the array
        name of an h export (default the program's name). The arguments go
        through the programs' own export path: what ``--export`` refuses
        raises ValueError with the program's message, and a file that cannot
        be written raises OSError. Returns an Exported: the path (it is an
        os.PathLike: open() takes it), the format and the figures the file
        states."""
        path, format, spec = _export_args(path, format, bits, frac, name)
        return _exported(path, format, self._handle.export(format, path, spec, name), self.fsample)

    def __repr__(self):
        inputs = ", ".join(f"{k}={v!r}" for k, v in self.input_texts.items())
        figures = [f"{len(self.taps)} taps"]
        if self.passband is not None:
            figures += [f"passband deviation {float(self.passband_deviation):.6g}",
                        f"ripple {float(self.passband_ripple_db):.6g} dB peak to peak"]
        figures.append(f"peak gain {float(self.peak_gain):.9g}")
        if self.internal_deviation is not None:
            figures += [f"internal stop gain {float(self.internal_stop_gain_db):.6g} dB", f"{self.cycles} cycles"]
        if self.warning:
            figures.append("warning")
        if self.engine == "fast":
            figures.append("fast engine")
        return f"<firpair.Design {self.program}({inputs}): {', '.join(figures)}>"

    def _figures(self):
        rows = [("program", self.program)] + list(self.input_texts.items())
        rows.append(("taps", len(self.taps)))
        fs = f"{float(self.fsample):.9g}"
        if self.passband is not None:
            rows += [("passband", f"{float(self.passband[0]):.6g} ... {float(self.passband[1]):.6g} fs"
                                  + ("" if self.fsample == 1 else
                                     f" ({float(self.passband_hz[0]):.6g} ... {float(self.passband_hz[1]):.6g} "
                                     f"at fsample {fs})")),
                     ("passband deviation", f"{float(self.passband_deviation):.9g}"),
                     ("ripple peak to peak", f"{float(self.passband_ripple_db):.6g} dB")]
        rows.append(("peak gain", f"{float(self.peak_gain):.9g} at {float(self.peak_frequency):.6g} fs"))
        if self.designed_fcenter is not None:
            rows.append(("designed centre", f"{float(self.designed_fcenter):.6g} fs" +
                         ("" if self.fsample == 1 else f" ({float(self.designed_fcenter_hz):.6g} at fsample {fs})")))
        if self.internal_deviation is not None:
            rows += [("internal deviation", f"{float(self.internal_deviation):.9g}"),
                     ("internal stop gain", f"{float(self.internal_stop_gain_db):.6g} dB (of halfband())"),
                     ("internal pass ripple", f"{float(self.internal_pass_ripple_db):.6g} dB"),
                     ("cycles", self.cycles)]
        rows += [(k.replace("_", " "), v) for k, v in self.read_back.items()]
        if self.engine == "fast":
            rows.append(("engine", f"fast, internal levelled deviation {float(self.internal_levelled_deviation):.9g}"))
        if self.search is not None:
            rows.append(("search", f"{self.search.designs} designs over {self.search.candidates} candidates"))
        if self.warning:
            rows.append(("warning", self.warning))
        return rows

    def _repr_html_(self):
        body = "".join(f"<tr><th style='text-align:left'>{_html.escape(str(k))}</th>"
                       f"<td style='text-align:left'>{_html.escape(str(v))}</td></tr>" for k, v in self._figures())
        return f"<table>{body}</table>"


def _raise_for(program, data, fields=None):
    """Raises what a refused or stopped design's data says. `fields`: the
    flat design's (program, order, edge, fsample, shift90, delete_side_end)
    texts, from which DesignRefused.limits is worked out when asked."""
    status = data["status"]
    if status == "refused":
        error = DesignRefused(program, data["code"], data["message"], data["read_back"])
        error._fields = fields
        error.arguments = tuple(data.get("arguments", ()))
        raise error
    if status in ("not-settled", "all-zero"):
        unsettled = DesignNotSettled(program, status, data["message"], data["cycles"], data["read_back"],
                                     data["log"].decode("utf-8") if data.get("log") is not None else None)
        unsettled.arguments = tuple(data.get("arguments", ()))
        raise unsettled
    if status == "cancelled":
        raise DesignCancelled(program, data.get("cycles", 0))


# ---- designs

def tarnwell(order=39, fpass=None, fsample=1, shift90=False, *, threads=None, progress=None, log=False,
             engine="exchange"):
    """Tarnwell: an odd-order equiripple-flat FIR filter, as "design coef."
    with these fields typed.

    order: odd, 3 to 499 (taps = order + 1).
    fpass: passband edge in the unit of fsample: zero phase, flat from 0 to
        fpass (0 < fpass < fsample/2, and wide enough to converge at this
        order); shift90=True, flat from fpass to fsample/2 (the edge is not
        mirrored: give the 90-degree edge yourself). Default: the window's
        0.45 for zero phase; for shift90 its mirror fsample/2 - 0.45, the
        text the window's "character" button turns 0.45 into (0.05 at
        fsample 1), since 0.45 itself leaves the 90-degree passband too
        narrow to converge at most orders. limits() gives the admissible
        range.
    fsample: sampling frequency (> 0).
    shift90: the 90-degree (antisymmetric, high-pass-like) type.
    threads: None uses every CPU of the process's affinity mask; n caps the
        design at n threads (1: the calling thread alone). Same result.
    progress: progress(cycle, spread) is called after each exchange cycle
        (spread = max - min of its deviations, numpy.longdouble); returning
        False (and only False: None, 0 or "" go on) stops the design
        (DesignCancelled).
    log: keep the text of "monitor.txt" (Design.log).
    engine: "exchange" (the programs' engine, the only source of "k-su.efc"
        and "monitor.txt") or "fast" (the second engine, many times faster on
        large designs: the same problem, a passband deviation no worse than
        the exchange engine's by more than 1e-6 relative; its Design has no
        coefficient_file or log, and ``internal_levelled_deviation`` is a
        lower bound of the internal deviation for any design of this order
        and passband; where it cannot converge
        the exchange engine designs instead and ``fell_back`` says so).
        The fast engine has no cycles to report: progress or log=True with
        it is a ValueError.

    Values: a str is the typed text; an int or float the text of its repr;
    a numpy.longdouble its exact value.
    Returns a Design; raises DesignRefused (ValueError) with the program's
    message and code, DesignNotSettled, DesignCancelled, TypeError for a
    wrong type, ValueError for a text that does not convert.
    """
    return _flat("tarnwell", order, fpass, fsample, _flag(shift90, "shift90"), False, threads, progress, log, engine)


def bracklow(order=36, fpass1=None, fsample=1, delete_side_end=True, *, threads=None, progress=None, log=False,
             engine="exchange"):
    """Bracklow: an even-order 90-degree equiripple-flat band-pass FIR
    filter, flat from fpass1 to fsample/2 - fpass1.

    order: a multiple of 4, 8 to 1000 (taps = order + 1).
    fpass1: lower passband edge in the unit of fsample (0 < fpass1 <=
        fsample/4, and wide enough to converge at this order; default the
        window's 0.05).
    fsample: sampling frequency (> 0).
    delete_side_end: the window's "deleteSideEndCoef": "k-su.efc" leaves out
        the two zero end taps (its order then reads order - 2, and taps holds
        order - 1 values).
    threads, progress, log, engine: as for tarnwell.

    Values: a str is the typed text; an int or float the text of its repr;
    a numpy.longdouble its exact value. Returns a Design; raises as tarnwell.
    """
    return _flat("bracklow", order, fpass1, fsample, False, _flag(delete_side_end, "delete_side_end"), threads,
                 progress, log, engine)


def _default_edge(program, fpass, fsample_text, shift90):
    """The edge text of an edge not given: the window's default, mirrored
    for tarnwell's 90-degree type as the window's button mirrors it."""
    if fpass is not None:
        return _text(fpass, "fpass1" if program == "bracklow" else "fpass")
    if program == "bracklow":
        return "0.05"
    if not shift90:
        return "0.45"
    try:
        if _core.str_to_float(fsample_text) > 0:
            return _core.mirrored_edge(fsample_text, "0.45")
    except ValueError:
        pass
    return "0.05"  # the design's own check refuses the fsample


def _flat(program, order, fpass, fsample, shift90, delete_side_end, threads, progress, log, engine="exchange"):
    edge = "fpass1" if program == "bracklow" else "fpass"
    fsample = _text(fsample, "fsample")
    inputs = {"order": _order_text(order), edge: _default_edge(program, fpass, fsample, shift90),
              "fsample": fsample}
    log = _flag(log, "log")
    engine = _engine(engine)
    data = _core.flat_design(program, inputs["order"], inputs[edge], inputs["fsample"], shift90, delete_side_end,
                             _threads(threads), _progress(progress, engine, log), log, engine)
    _raise_for(program, data, (program, inputs["order"], inputs[edge], inputs["fsample"], shift90, delete_side_end))
    return Design(program, _with_type(program, inputs, shift90, delete_side_end), data, log=data["log"])


def _with_type(program, inputs, shift90, delete_side_end):
    if program == "bracklow":
        return {**inputs, "delete_side_end": delete_side_end}
    return {**inputs, "shift90": shift90}


def quenmoor(order=60, fcenter=0.25, fsample=1, alpha="7.000", shift90=False, *, threads=None):
    """Quenmoor: Kaiser-window PPF coefficients shifted to a centre
    frequency, as "generate PPF coef." with these fields typed.

    order: whole number, 1 to 2000 (taps = order + 1).
    fcenter: centre frequency in the unit of fsample (0 ... fsample/2).
    fsample: sampling frequency (> 0).
    alpha: Kaiser window parameter (default the window's text "7.000").
    shift90: the 90-degree type (antisymmetric taps).
    threads: as for tarnwell.
    The window's shape checks apply: no sign, exponent or blank.

    Values: a str is the typed text; an int or float the text of its repr;
    a numpy.longdouble its exact value. Returns a Design whose ``warning``
    holds the deviation warning, if any, ``designed_fcenter`` the designed
    centre (fs units); ``read_back`` holds the texts ``fc_fs`` and
    ``designed_fc_fs``. Raises DesignRefused (codes "shape", "order-zero",
    "fsample-zero", "order-range", "fcenter-range", "zero-at-dc",
    "zero-at-half", "alpha", "not-finite", "peak-high", "peak-low").
    """
    inputs = {"order": _text(order, "order"), "fcenter": _text(fcenter, "fcenter"),
              "fsample": _text(fsample, "fsample"), "alpha": _text(alpha, "alpha")}
    shift90 = _flag(shift90, "shift90")
    data = _core.ppf_design(inputs["order"], inputs["fcenter"], inputs["fsample"], inputs["alpha"], shift90,
                            _threads(threads))
    _raise_for("quenmoor", data)
    return Design("quenmoor", {**inputs, "shift90": shift90}, data)


def _program(program):
    if not isinstance(program, str):
        raise TypeError(f"program must be 'tarnwell' or 'bracklow', not {type(program).__name__}")
    if program not in ("tarnwell", "bracklow"):
        raise ValueError(f"program must be 'tarnwell' or 'bracklow', not {program!r}")
    return program


def _deviation(deviation):
    if deviation is None:
        raise TypeError("deviation is required: the largest passband deviation to meet")
    return _text(deviation, "deviation")


def _searched(program, data, inputs, shift90, delete_side_end, target, log, threads, fields):
    _raise_for(program, data, fields)
    search = Search(int(data["designs"]), int(data["candidates"]), target, int(data["fast_designs"]))
    edge = "fpass1" if program == "bracklow" else "fpass"
    inputs = {"order": data["order_text"], edge: data["fpass_text"], "fsample": inputs["fsample"]}
    if log:
        # The log of the found design: designed once more, with its log.
        design = _flat(program, inputs["order"], inputs[edge], inputs["fsample"], shift90, delete_side_end, threads,
                       None, True)
        design.search = search
        return design
    return Design(program, _with_type(program, inputs, shift90, delete_side_end), data, search=search)


def min_order(program, deviation=None, fpass=None, fsample=1, shift90=False, delete_side_end=True, *,
              threads=None, progress=None, log=False, engine="exchange"):
    """The smallest admissible order whose design meets a target deviation.

    program: "tarnwell" or "bracklow".
    deviation: the target: the design's measured passband deviation (the
        largest ||G| - 1| over the passband, as
        Design.passband_deviation and the exports state it) must not exceed it.
    fpass: the passband edge (Bracklow: fpass1), default the program's as
        for the designs (0.45, mirrored for shift90; 0.05); fsample, shift90,
        delete_side_end as for the designs.
    The search bisects over the admissible orders (odd for tarnwell, multiples
    of 4 for bracklow, within the convergence range of the edge): the minimax
    deviation does not grow with the order. Returns the found Design with
    ``search`` (designs run, candidates); raises DesignRefused with code
    "target-unmet" and a message naming the limit when even the largest
    admissible order misses the target, or the check's own code.
    Both engines bisect with the fast engine's designs; the next smaller
    order is ruled out by its lower bound (no filter of that order deviates
    less) or by its design. engine="exchange" designs the answer exactly
    (one exchange design, or one more where it misses what the fast design
    met) and returns that design; engine="fast" runs no exchange design and
    returns the fast engine's.
    """
    program = _program(program)
    shift90 = _flag(shift90, "shift90") and program == "tarnwell"
    delete_side_end = _flag(delete_side_end, "delete_side_end") and program == "bracklow"
    fsample = _text(fsample, "fsample")
    inputs = {"fpass": _default_edge(program, fpass, fsample, shift90), "fsample": fsample}
    target = _deviation(deviation)
    data = _core.min_order(program, inputs["fpass"], inputs["fsample"], shift90, delete_side_end, target,
                           _threads(threads), _progress(progress), _engine(engine))
    return _searched(program, data, inputs, shift90, delete_side_end, target, _flag(log, "log"), threads,
                     (program, None, inputs["fpass"], fsample, shift90, delete_side_end))


def widest_edge(program, order=None, deviation=None, fsample=1, shift90=False, delete_side_end=True, *,
                decimals=6, threads=None, progress=None, log=False, engine="exchange"):
    """The widest passband edge whose design of `order` meets a target deviation.

    program: "tarnwell" or "bracklow"; order: as for the designs.
    deviation: the target, as for min_order.
    decimals: the edges searched are multiples of 10^-decimals in the unit
        of fsample (default 6).
    Widest: the largest fpass for tarnwell's zero-phase type, the smallest
    for the 90-degree type and for bracklow. The search bisects over the
    edges the design converges at: the deviation does not shrink as the
    passband widens. Returns the found Design (its ``inputs`` hold the edge
    text) with ``search``; raises DesignRefused as min_order. engine: as for
    min_order.
    """
    program = _program(program)
    if order is None:
        order = 36 if program == "bracklow" else 39
    if isinstance(decimals, bool) or not isinstance(decimals, (_numbers.Integral, _np.integer)):
        raise TypeError(f"decimals must be an int, not {type(decimals).__name__}")
    shift90 = _flag(shift90, "shift90") and program == "tarnwell"
    delete_side_end = _flag(delete_side_end, "delete_side_end") and program == "bracklow"
    inputs = {"order": _order_text(order), "fsample": _text(fsample, "fsample")}
    target = _deviation(deviation)
    data = _core.widest_edge(program, inputs["order"], inputs["fsample"], shift90, delete_side_end, target,
                             int(decimals), _threads(threads), _progress(progress), _engine(engine))
    return _searched(program, data, inputs, shift90, delete_side_end, target, _flag(log, "log"), threads,
                     (program, inputs["order"], None, inputs["fsample"], shift90, delete_side_end))


# ---- limits

class Limits(_NamedTuple):
    """What the checks of tarnwell or bracklow admit around given fields.

    Fields:
        program: "tarnwell" or "bracklow".
        orders: (smallest, largest) admissible order at the given edge
            (every order of the program's form between them: odd for
            tarnwell, a multiple of 4 for bracklow); None when none is.
            Without an edge, the program's whole range.
        order_step: 2 (tarnwell) or 4 (bracklow).
        edge: (lowest, highest) admissible edge (fpass, bracklow's fpass1)
            at the given order, in fs units (0 ... 0.5); None when the order
            itself is refused or no edge was asked about.
        edge_hz: the same in the unit of fsample: the exact numpy.longdouble
            values to give back as fpass (the next value beyond either, by
            numpy.nextafter, is refused).
        fsample: the sampling frequency (numpy.longdouble), or None when the
            text is not a positive number.
    One end of each range is the convergence limit (the narrowest passband
    the exchange settles at: the largest order, and the zero-phase type's
    lowest edge or the 90-degree types' highest); the other is the window's
    range rule. A 90-degree edge within about 1e-18 fs of 0 passes the
    checks but may not settle (DesignNotSettled).
    """
    program: str
    orders: tuple | None
    order_step: int
    edge: tuple | None
    edge_hz: tuple | None
    fsample: _np.longdouble | None


def limits(program, order=None, fpass=None, fsample=1, shift90=False, delete_side_end=True):
    """The admissible orders at this edge and the admissible edges at this
    order, as numbers (a Limits), from the designs' own checks.

    program: "tarnwell" or "bracklow"; order, fpass (bracklow: fpass1),
    fsample, shift90, delete_side_end: as for the designs, with their
    defaults (the 90-degree default edge mirrored as tarnwell() mirrors it).
    Values follow the designs' input rule (a str is the typed text).
    """
    program = _program(program)
    shift90 = _flag(shift90, "shift90") and program == "tarnwell"
    delete_side_end = _flag(delete_side_end, "delete_side_end")
    if order is None:
        order = 36 if program == "bracklow" else 39
    fsample = _text(fsample, "fsample")
    return _limits_of(program, _order_text(order), _default_edge(program, fpass, fsample, shift90), fsample,
                      shift90, delete_side_end)


def _limits_of(program, order, edge, fsample, shift90, delete_side_end):
    def accepted(order_text, edge_text):
        return _core.flat_check(program, order_text, edge_text, fsample, shift90, delete_side_end) == ""

    first, last = _core.order_range(program)
    step = 4 if program == "bracklow" else 2
    try:
        fs = _core.str_to_float(fsample)
    except ValueError:
        fs = None
    if fs is not None and not fs > 0:
        fs = None
    if edge is None:
        orders = (first, last)
    else:
        try:
            admitted = [n for n in range(first, last + 1, step) if accepted(str(n), edge)]
        except ValueError:  # an edge text that does not convert
            admitted = []
        orders = (admitted[0], admitted[-1]) if admitted else None
    edges = None
    if order is not None and fs is not None:
        edges = _edge_range(lambda value: accepted(order, _text(value, "fpass")), program, fs, shift90)
    return Limits(program, orders, step, None if edges is None else tuple(e / fs for e in edges), edges, fs)


def _boundary(accepted, inside, outside):
    """The admitted value nearest `outside` between an admitted `inside` and
    a refused `outside` (positive or 0), by bisection down to adjacent
    numpy.longdouble values: geometric while they are far apart."""
    while True:
        if outside == 0:
            mid = inside / 2
        elif max(inside, outside) > 4 * min(inside, outside):
            mid = _np.sqrt(inside * outside)
        else:
            mid = inside + (outside - inside) / 2
        if mid == inside or mid == outside:
            return inside
        if accepted(mid):
            inside = mid
        else:
            outside = mid


def _edge_range(accepted, program, fs, shift90):
    """(lowest, highest) admitted edge in the unit of fsample, or None. A
    seed well inside the range (near the range rule's end, far from the
    convergence limit) is bisected out to both ends; fs/2 (bracklow fs/4,
    where the passband has no width left) is refused by the checks."""
    if program == "tarnwell" and not shift90:
        seed, top = fs * _np.longdouble("0.4999"), fs / 2
    else:
        seed, top = fs * _np.longdouble("1e-6"), fs / (4 if program == "bracklow" else 2)
    if not accepted(seed):
        return None
    low = _boundary(accepted, seed, _np.longdouble(0))
    high = _boundary(accepted, seed, top)
    if program == "bracklow" or shift90:
        # The 90-degree checks also admit the edge that equals their bound
        # rounded to 6 decimals (fs units), which may lie just beyond.
        rounded = _np.round(high / fs * 1000000) / 1000000 * fs
        for candidate in (rounded, _np.nextafter(rounded, top), _np.nextafter(rounded, _np.longdouble(0))):
            if candidate > high and accepted(candidate):
                high = candidate
    return (low, high)


# ---- the phase shifter

class Traces(_NamedTuple):
    """The 301 steps of a simulation (numpy.longdouble arrays): the input
    sample, the zero-phase output u, the 90-degree output v and the mix
    m = u cos(theta) + v sin(theta); the values --traces writes."""
    input: _np.ndarray
    u: _np.ndarray
    v: _np.ndarray
    m: _np.ndarray


def drevanta_pair():
    """The phase shifter's built-in pair (u, v) as full 70-tap impulse
    responses in convolution order (numpy.longdouble): u zero phase
    (symmetric), v 90 degrees (antisymmetric), v lagging u by 90 degrees."""
    return _core.builtin_pair()


def simulate(wave, degrees=0):
    """The 301 steps of a test wave through the built-in pair, mixed at an angle.

    wave: a name of WAVES ("impulse", "square", "sin", "triangle",
        "sweepSin", "sq1_3_5") or its index 0 to 5.
    degrees: whole degrees (int; any value, taken modulo 360).
    Returns Traces(input, u, v, m), the values ``drevanta --traces`` writes.
    """
    if isinstance(wave, str):
        if wave not in WAVES:
            raise ValueError(f"unknown wave {wave!r}: one of {', '.join(WAVES)}")
        index = WAVES.index(wave)
    elif isinstance(wave, (_numbers.Integral, _np.integer)) and not isinstance(wave, bool):
        if not 0 <= wave < len(WAVES):
            raise ValueError(f"wave index must be 0 to {len(WAVES) - 1}, got {wave}")
        index = int(wave)
    else:
        raise TypeError(f"wave must be a name or an index, not {type(wave).__name__}")
    degrees = _integer(degrees, "degrees (whole degrees)")
    if not -2**31 <= degrees < 2**31:
        raise ValueError(f"degrees must fit in 32 bits, got {degrees}")
    return Traces(*_core.simulate(index, int(degrees)))


# ---- the kit

class Quantized(_NamedTuple):
    """Quantised taps: ``taps`` (numpy.int64, q[n] = round(h[n] 2^frac),
    halves to even), ``bits``, ``frac``, ``frac_chosen`` (True when the
    quantiser picked frac) and ``saturated`` (indices held at the word's
    limit, with their mirrors, ascending)."""
    taps: _np.ndarray
    bits: int
    frac: int
    frac_chosen: bool
    saturated: list

    @property
    def csd(self):
        """Each integer's canonical signed digits, most significant first,
        as '+', '0' and '-' (the exports' csd column)."""
        return _wordlength.csd_texts(self.taps)

    @property
    def adders(self):
        """An Adders(total, multiplier_block, structural, odd_magnitudes) of
        a multiplierless transposed form of these taps."""
        return _wordlength.adders(self.taps)


def _quantize_spec(bits, frac, ranges=True):
    bits = None if bits is None else _integer(bits, "bits")
    frac = None if frac is None else _integer(frac, "frac")
    if bits is None:
        raise ValueError("frac needs bits")
    if ranges and not 2 <= bits <= 64:
        raise ValueError(f"bits must be 2 to 64, got {bits}")
    if ranges and frac is not None and not 0 <= frac <= 126:
        raise ValueError(f"frac must be 0 to 126, got {frac}")
    return f"{int(bits)}" if frac is None else f"{int(bits)}:{int(frac)}"


def quantize(taps, bits, frac=None, *, phase=None, optimise=False, passband=None, threads=None):
    """The exporters' quantiser: q[n] = round(h[n] * 2^frac), halves to the
    even neighbour, exact in extended precision.

    taps: a Design or full taps (symmetric or antisymmetric).
    bits: word length, 2 to 64. frac: 0 to 126; None takes the largest at
        which every tap fits the word.
    phase: "zero" or "shift90"; None tells it from the taps' symmetry.
    optimise: search integer taps near the rounded ones for a smaller
        measured passband deviation, as ``--optimise`` does (never worse than
        rounding; Ctrl+C ends the search with the best so far). It needs a
        passband (low, high) in fs units: a Design's own by default.
    The half from the centre on is quantised and mirrored, so symmetry is
    kept exactly; a tap beyond the word is held at its limit and listed.
    Returns a Quantized.
    """
    if optimise:
        array, phase, band = _wordlength_inputs(taps, phase, passband)
        found = _wordlength.search(array, phase, band, _quantize_spec(bits, frac), None, True, _threads(threads))
        return Quantized(found["taps"], _integer(bits, "bits"), found["frac"], found["frac_chosen"],
                         list(found["saturated"]))
    array, phase = _taps_and_phase(taps, phase)
    ints, bits_used, frac_used, chosen, saturated = _core.quantize(array, phase, _quantize_spec(bits, frac))
    return Quantized(ints, bits_used, frac_used, chosen, list(saturated))


def _wordlength_inputs(taps, phase, passband):
    if isinstance(taps, Design) and passband is None:
        passband = taps.passband
    array, phase = _taps_and_phase(taps, phase)
    if passband is None:
        raise ValueError("the passband deviation needs a passband: give passband=(low, high) in fs units")
    try:
        low, high = (float(_np.longdouble(v)) for v in passband)
    except (TypeError, ValueError) as exc:
        raise TypeError(f"passband must be (low, high): {exc}") from None
    if not 0 <= low <= high <= 0.5:
        raise ValueError("passband must be (low, high) with 0 <= low <= high <= 0.5 (fs units)")
    return array, phase, (low, high)


def min_bits(taps_or_design, deviation, *, optimise=False, passband=None, phase=None, threads=None):
    """The smallest word length whose quantised taps keep the measured
    passband deviation within `deviation`, as ``--min-bits D`` finds it:
    every word length from 2 bits up is tried (frac the largest that fits);
    with optimise=True the integer taps are also searched, as ``--optimise``.

    taps_or_design: a Design, or full taps with passband=(low, high) in fs
    units. deviation: a number above 0 (or its text, "5e-5").
    Returns a MinBits; raises ValueError when even 64 bits do not meet it.
    """
    if isinstance(deviation, bool) or not isinstance(deviation, (str, _numbers.Real, _np.floating)):
        raise TypeError(f"deviation must be a number, not {type(deviation).__name__}")
    array, phase, band = _wordlength_inputs(taps_or_design, phase, passband)
    if isinstance(deviation, str):
        text = deviation
    elif isinstance(deviation, _np.longdouble):
        text = _np.format_float_scientific(deviation, unique=True)
    else:
        text = repr(float(deviation))
    found = _wordlength.search(array, phase, band, None, text, bool(optimise), _threads(threads))
    q = Quantized(found["taps"], found["bits"], found["frac"], found["frac_chosen"], list(found["saturated"]))
    return MinBits(found["min_bits"], found["min_bits_deviation"], found["smaller_deviation"], q,
                   found.get("rounded_deviation"), found.get("stopped"))


def export(taps, path, format=None, *, bits=None, frac=None, name=None, phase=None, passband=None, fs=None):
    """Writes taps from anywhere (scipy's firwin or remez, a Quantized, a
    Design) through the programs' one export path, as ``--export`` writes a
    design: `format`, `bits`, `frac` and `name` as for Design.export (the
    header's default name "firpair"). The taps must be symmetric or
    antisymmetric within SYMMETRY_TOLERANCE; the half from the centre on is
    written, mirrored, so the file holds exactly mirrored taps. `passband`
    (low, high) in the unit of fs (fs units without it): the band whose
    deviation from 1 the file states. Returns an Exported."""
    if isinstance(taps, Design):
        if passband is not None or fs is not None:
            raise ValueError("a Design exports with its own passband: use Design.export")
        return taps.export(path, format, bits=bits, frac=frac, name=name)
    path, format, spec = _export_args(path, format, bits, frac, name)
    array, phase = _taps_and_phase(taps, phase)
    fs_value = _fs(fs)
    band = None if passband is None else _passband(passband, fs_value)
    data = _core.export_taps(array, phase, format, path, spec, name, band)
    return _exported(path, format, data, _np.longdouble(1) if fs_value is None else fs_value)


#: The most taps the kit's calls take, as many as a coefficient file may hold.
MAX_TAPS = 65536

#: Relative symmetry tolerance of taps: |h[n] - h[L-1-n]| (antisymmetry:
#: |h[n] + h[L-1-n]|) at most this times the largest |h| counts as mirrored,
#: so that float64 taps from scipy (np.convolve of two firwin filters is off
#: by some 1e-17) are taken for what they are. The kit then uses the half
#: from the centre on, mirrored.
SYMMETRY_TOLERANCE = 1e-12


def _real_taps(taps):
    """Taps as a one-dimensional numpy.longdouble array: a Design's, a
    Quantized's scaled back by 2^-frac (exact), or any real sequence."""
    if isinstance(taps, Design):
        return taps.taps
    if isinstance(taps, Quantized):
        return _np.ldexp(_np.asarray(taps.taps).astype(_np.longdouble), -int(taps.frac))
    if isinstance(taps, (str, bytes)) or not hasattr(taps, "__len__") and not hasattr(taps, "__array__"):
        raise TypeError(f"taps must be a Design, a Quantized or a sequence of numbers, not {type(taps).__name__}")
    try:
        array = _np.asarray(taps)
    except Exception as exc:  # ragged or odd sequences
        raise TypeError(f"taps must be a sequence of numbers: {exc}") from None
    if array.dtype.kind not in "iuf" or array.ndim != 1:
        raise TypeError("taps must be a one-dimensional sequence of real numbers")
    if len(array) == 0:
        raise ValueError("taps must not be empty")
    if len(array) > MAX_TAPS:
        raise ValueError(f"taps must be at most {MAX_TAPS} (as many as a coefficient file holds), got {len(array)}")
    array = array.astype(_np.longdouble)
    if not _np.all(_np.isfinite(array)):
        raise ValueError("taps must be finite")
    return array


def _symmetry(array):
    """"zero", "shift90" or None: the mirror rule the taps keep within
    SYMMETRY_TOLERANCE of their largest magnitude."""
    bound = SYMMETRY_TOLERANCE * _np.max(_np.abs(array))
    if _np.max(_np.abs(array - array[::-1])) <= bound:
        return "zero"
    if _np.max(_np.abs(array + array[::-1])) <= bound:
        return "shift90"
    return None


def _taps_and_phase(taps, phase):
    if phase is not None and phase not in ("zero", "shift90"):
        raise ValueError(f"phase must be 'zero' or 'shift90', not {phase!r}")
    array = _real_taps(taps)
    found = taps.phase if isinstance(taps, Design) else _symmetry(array)
    if found is None:
        raise ValueError("taps are neither symmetric nor antisymmetric (within a relative "
                         f"{SYMMETRY_TOLERANCE:g} of the largest tap)")
    if phase is not None and phase != found and _np.any(array):
        what = "symmetric" if found == "zero" else "antisymmetric"
        raise ValueError(f"phase={phase!r} contradicts the taps, which are {what} (phase={found!r})")
    return array, phase or found


def _fs(fs):
    """None, or a sampling frequency: a positive finite real number."""
    if fs is None:
        return None
    fs = _scalar(fs)
    if isinstance(fs, (bool, _np.bool_)) or not isinstance(fs, (_numbers.Real, _np.floating, _np.integer)):
        raise TypeError(f"fs must be a real number, not {type(fs).__name__}")
    value = _np.longdouble(fs)
    if not (_np.isfinite(value) and value > 0):
        raise ValueError(f"fs must be a positive finite number, got {fs!r}")
    return value


def _frequencies(freqs, name, fs):
    """Frequencies in the unit of fs (fs units when fs is None) as a
    one-dimensional numpy.longdouble array in fs units."""
    try:
        array = _np.asarray(freqs)
    except Exception as exc:
        raise TypeError(f"{name} must be real numbers: {exc}") from None
    if array.dtype.kind == "c":
        raise TypeError(f"{name} must be real numbers, not complex")
    if array.dtype.kind not in "iuf":
        raise TypeError(f"{name} must be real numbers, not {array.dtype}")
    if array.ndim > 1:
        raise ValueError(f"{name} must be a number or a one-dimensional sequence")
    array = _np.atleast_1d(array).astype(_np.longdouble)
    if not _np.all(_np.isfinite(array)):
        raise ValueError(f"{name} must be finite (no NaN or infinity)")
    return array if fs is None else array / fs


def _passband(passband, fs):
    """A passband (low, high) in the unit of fs as _frequencies gives it."""
    band = _frequencies(passband, "passband", fs)
    if len(band) != 2:
        raise ValueError("passband must be (low, high)")
    return band


#: The most frequencies a response or gain is asked for at once.
MAX_POINTS = 1 << 24


def _response(array, f, threads):
    if len(f) > MAX_POINTS:
        raise ValueError(f"at most {MAX_POINTS} frequencies at once, got {len(f)}")
    re, im = _core.response(array, f, _threads(threads))
    h = _np.empty(len(f), dtype=_np.clongdouble)
    h.real, h.imag = re, im
    return h


class Response:
    """A frequency response: unpacks as ``w, h`` as scipy.signal.freqz's.

    w: the frequencies, in the unit of ``fs`` (fs units, 0 ... 0.5 fs,
        when fs is None; not radians per sample as scipy's default).
    h: the complex response, numpy.clongdouble (80-bit parts).
    fs: the sampling frequency given, or None.
    gain: |h| (numpy.longdouble).
    group_delay: -d(arg h)/d(omega) in samples at each frequency,
        numpy.longdouble, computed on first use (NaN where h is 0);
        (L - 1) / 2 everywhere for symmetric or antisymmetric taps.
    """
    __slots__ = ("w", "h", "fs", "_taps", "_freqs", "_threads", "_group_delay")

    def __init__(self, w, h, fs, taps, freqs, threads):
        self.w, self.h, self.fs = w, h, fs
        self._taps, self._freqs, self._threads = taps, freqs, threads
        self._group_delay = None

    def __iter__(self):
        return iter((self.w, self.h))

    def __len__(self):
        return 2

    def __getitem__(self, index):
        return (self.w, self.h)[index]

    def __getstate__(self):
        return {name: getattr(self, name) for name in self.__slots__}

    def __setstate__(self, state):
        for name, value in state.items():
            setattr(self, name, value)

    def __repr__(self):
        unit = "fs" if self.fs is None else f"unit of fs={float(self.fs):g}"
        return f"<firpair.Response: {len(self.w)} points, {len(self._taps)} taps, w in {unit}>"

    @property
    def gain(self):
        return _np.abs(self.h)

    @property
    def group_delay(self):
        if self._group_delay is None:
            # tau = Re(sum n h[n] e^{-i w n} / H), the derivative of the phase.
            weighted = _response(_np.arange(len(self._taps), dtype=_np.longdouble) * self._taps, self._freqs,
                                 self._threads)
            with _np.errstate(divide="ignore", invalid="ignore"):
                delay = (weighted / self.h).real
            delay[self.h == 0] = _np.nan
            self._group_delay = delay
        return self._group_delay


def response(taps, worN=512, *, fs=None, whole=False, threads=None):
    """The complex frequency response H(f) = sum h[n] e^{-i 2 pi f n} of
    real taps (a Design, a Quantized scaled back by 2^-frac, or any real
    sequence of at most MAX_TAPS), summed in extended precision on every
    core (threads as for the designs), without the GIL and stoppable by
    Ctrl+C.

    The names and shape of scipy.signal.freqz(taps, 1, worN, whole, fs):
    worN an int gives that many frequencies evenly spaced from 0 up to, not
    including, fs/2 (whole=True: fs); an array gives the frequencies. Unlike
    scipy, whose default is radians per sample (0 ... pi), frequencies are in
    fs units (0 ... 0.5) without ``fs``, as everywhere in this module; with
    fs they are in its unit (fs=2*numpy.pi gives scipy's radians).
    Returns a Response: ``w, h = firpair.response(d)``; ``.gain`` and
    ``.group_delay`` (samples) beside them. NaN, infinite or complex
    frequencies are a ValueError or TypeError.
    """
    array = _real_taps(taps)
    fs_value = _fs(fs)
    whole = _flag(whole, "whole")
    if isinstance(worN, (bool, _np.bool_)):
        raise TypeError("worN must be an int or an array of frequencies, not bool")
    if isinstance(_scalar(worN), (_numbers.Integral, _np.integer)):
        count = int(_scalar(worN))
        if count < 1:
            raise ValueError(f"worN must be at least 1, got {count}")
        if count > MAX_POINTS:
            raise ValueError(f"worN must be at most {MAX_POINTS}, got {count}")
        span = _np.longdouble(1 if whole else 0.5)
        f = _np.arange(count, dtype=_np.longdouble) * span / count
        w = f if fs_value is None else f * fs_value
    else:
        f = _frequencies(worN, "worN", fs_value)
        w = _np.atleast_1d(_np.asarray(worN)).astype(_np.longdouble)
    return Response(w, _response(array, f, threads), fs_value, array, f, threads)


def gain(taps, freqs, *, phase=None, fs=None, threads=None):
    """|H(f)| of real taps (a Design, a Quantized, or a sequence) at
    frequencies `freqs` (array-like or a number) in the unit of fs (fs
    units, 0 ... 0.5, when fs is None); numpy.longdouble, on the path of
    response(). phase, when given, must agree with the taps' symmetry."""
    array = _real_taps(taps)
    if phase is not None:
        _taps_and_phase(taps, phase)
    scalar = _np.ndim(freqs) == 0
    f = _frequencies(freqs, "freqs", _fs(fs))
    result = _np.abs(_response(array, f, threads))
    return result[0] if scalar else result


def measure(taps, passband=None, *, phase=None, threads=None, fs=None):
    """The exports' measured figures of taps (a Design, a Quantized or full
    taps, at most MAX_TAPS): at the refined extremes of the gain over
    0 ... 0.5 fs, the peak gain and where it lies, and with `passband`
    (low, high) in the unit of fs (fs units when fs is None; a Design's own
    by default) the largest deviation from 1 there. Returns a Measured whose
    fsample is fs (without it a Design's fsample, else 1). The work grows
    with the square of the length (MAX_TAPS taps take seconds on 15 cores)
    and runs without the GIL; Ctrl+C stops it and raises KeyboardInterrupt."""
    fs_value = _fs(fs)
    array, phase = _taps_and_phase(taps, phase)
    band = None
    if passband is not None:
        band = _passband(passband, fs_value)
    elif isinstance(taps, Design) and taps.passband is not None:
        band = _np.array(taps.passband, dtype=_np.longdouble)
    if fs_value is None:
        fs_value = taps.fsample if isinstance(taps, Design) else _np.longdouble(1)
    return Measured(**_core.measure(array, phase, band, _threads(threads)), fsample=fs_value)
